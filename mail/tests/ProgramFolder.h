#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace fdx::test {

// A folder of stand-in programs put on PATH for the object's life: in front of the rest, or
// as the only folder, so that a test decides which programs the code under test can find.
class ProgramFolder {
public:
    enum class Path { InFront, Only };
    explicit ProgramFolder(Path path = Path::InFront);
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    QString path() const { return m_folder.path(); }
    // A shell script that writes each argument it is given, one a line, to `name`.args in
    // this folder, then exits with `status`.
    // With `drainsInput` it reads its standard input to the end first, as msmtp does.
    void addRecorder(const QString& name, int status = 0, bool drainsInput = false);
    // The arguments a recorder was run with; empty while it has not run.
    QStringList recorded(const QString& name) const;

private:
    QTemporaryDir m_folder;
    QByteArray m_savedPath;
};

} // namespace fdx::test
