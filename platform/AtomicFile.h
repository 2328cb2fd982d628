#pragma once

#include "platform/HResult.h"

#include <QString>

#include <cstddef>

namespace fdx {

// Replaces a file as a whole: the bytes go to a sibling temporary file (".<name>.XXXXXX",
// which no enumeration of ours takes for a real file), are flushed to the disk, and the
// temporary file is renamed over the target. Until commit() succeeds the target keeps its
// old contents; a failed or abandoned write removes the temporary file.
class AtomicFile {
public:
    explicit AtomicFile(QString targetPath);
    ~AtomicFile();

    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    HRESULT open();
    HRESULT write(const void* data, std::size_t length);
    HRESULT commit();

private:
    void discard();

    QString m_target;
    QByteArray m_tempPath;
    int m_fd = -1;
    HRESULT m_failure = S_OK;
};

} // namespace fdx
