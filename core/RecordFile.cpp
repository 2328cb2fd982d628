/*
 * Reads and writes single record files, each a header followed by the receipt bytes up to the end
 * of the file. The first eight bytes choose the layout: with the magic it is version 2, and
 * anything else is taken as version 1, whose header is converted in memory. The receipt's length
 * comes from the file size, not from the header's own field. Writers always produce the whole file
 * in version 2 form through AtomicFile, so a change of the header has to carry the stored receipt
 * along, and a change of the receipt the stored header.
 */
#include "core/RecordFile.h"

#include "core/ExpenseStore.h"
#include "platform/AtomicFile.h"
#include "platform/MallocBlock.h"
#include "platform/Trace.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fdx {

namespace {

// A file descriptor that closes itself.
class OpenFile {
public:
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a pipe. The error is
    // saved at once, before a later call can overwrite errno.
    explicit OpenFile(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
        , m_error(m_fd < 0 ? errno : 0)
    {
    }
    ~OpenFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int error() const { return m_error; }

    // Reads up to `length` bytes at `offset`; the count read, or −1.
    ssize_t readAt(void* buffer, std::size_t length, off_t offset) const
    {
        std::size_t done = 0;
        while (done < length) {
            const ssize_t got
                = ::pread(m_fd, static_cast<char*>(buffer) + done, length - done, offset + static_cast<off_t>(done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return -1;
            // End of file gives a short count, not an error: 1160 bytes asked of a 900-byte file
            // return 900. Callers therefore compare the count with what they need.
            if (got == 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        return static_cast<ssize_t>(done);
    }

    // On false, errno is still the one fstat set, and ReadStoredReceipt turns it into its result.
    bool size(std::uint64_t& bytes) const
    {
        struct stat info { };
        if (::fstat(m_fd, &info) != 0)
            return false;
        bytes = static_cast<std::uint64_t>(info.st_size);
        return true;
    }

private:
    // Declared before m_error, whose initializer tests it; members are initialised in this order.
    int m_fd;
    int m_error;
};

bool HasMagic(const std::uint8_t* bytes)
{
    return std::memcmp(bytes, kRecordMagic, sizeof kRecordMagic) == 0;
}

// The receipt stored in a record file. A missing file, or one without a receipt, gives an
// empty buffer and success; only a file that exists but cannot be read fails, so that a
// rewrite never drops a receipt it merely failed to read.
HRESULT ReadStoredReceipt(const QString& path, std::uint8_t*& bytes, std::uint32_t& length)
{
    // Cleared first, so every early return leaves the caller nothing to free. On success with a
    // length above zero the caller owns the block.
    bytes = nullptr;
    length = 0;
    const OpenFile file(path);
    if (!file.isOpen())
        return file.error() == ENOENT ? S_OK : HResultFromErrno(file.error());
    std::uint64_t size = 0;
    std::uint8_t magic[sizeof kRecordMagic];
    if (!file.size(size))
        return HResultFromErrno(errno);
    if (size < sizeof magic)
        return S_OK;
    if (file.readAt(magic, sizeof magic, 0) != static_cast<ssize_t>(sizeof magic))
        return E_FAIL;
    // The receipt starts where the header of the file's own version ends. A file of 5,872 bytes
    // holds a receipt of 5,000 with the magic, and of 4,712 without it.
    const std::uint64_t header = HasMagic(magic) ? kRecordHeaderSize : kVersion1HeaderSize;
    // Also keeps the unsigned subtraction below from wrapping for a file shorter than its header.
    if (size <= header)
        return S_OK;
    if (size - header > kMaxStoredReceiptBytes)
        return E_RECORD_DAMAGED;
    const auto receiptLength = static_cast<std::uint32_t>(size - header);
    MallocBlock buffer = AllocateBlock(receiptLength);
    if (!buffer) {
        TraceLine("Out of memory\n");
        return E_OUTOFMEMORY;
    }
    // A short read, as when the file shrank after its size was taken, fails here, and the block is
    // freed on return.
    if (file.readAt(buffer.get(), receiptLength, static_cast<off_t>(header)) != static_cast<ssize_t>(receiptLength))
        return E_FAIL;
    bytes = buffer.release();
    length = receiptLength;
    return S_OK;
}

// The caller sets record.receiptLength to `length` beforehand; the header is written as it stands.
// Commit is reached only when every write succeeded, and any failure comes out as E_FAIL.
HRESULT WriteRecordFile(const QString& path, const ExpenseRecord& record, const std::uint8_t* bytes, std::uint32_t length)
{
    AtomicFile file(path);
    HRESULT hr = file.open();
    if (SUCCEEDED(hr))
        hr = file.write(&record, sizeof record);
    if (SUCCEEDED(hr) && length != 0)
        hr = file.write(bytes, length);
    if (SUCCEEDED(hr))
        hr = file.commit();
    return FAILED(hr) ? E_FAIL : S_OK;
}

} // namespace

HRESULT DetectRecordVersion(const QString& path, RecordFormatVersion& version)
{
    const OpenFile file(path);
    std::uint8_t magic[sizeof kRecordMagic];
    if (!file.isOpen() || file.readAt(magic, sizeof magic, 0) != static_cast<ssize_t>(sizeof magic))
        return E_FAIL;
    version = HasMagic(magic) ? kRecordVersion2 : kRecordVersion1;
    return S_OK;
}

namespace {

// The header from what a read of the file's start gave.
HRESULT ParseRecordHead(const std::uint8_t (&head)[kVersion1HeaderSize], ssize_t got, ExpenseRecord& record)
{
    if (got < 0)
        return E_FAIL;
    // Tested before the magic, since the bytes past `got` were never filled in. The size needed
    // then depends on the version: 900 bytes are enough with the magic and truncated without it.
    if (got < static_cast<ssize_t>(sizeof kRecordMagic))
        return E_RECORD_TRUNCATED;
    if (HasMagic(head)) {
        if (got < static_cast<ssize_t>(kRecordHeaderSize))
            return E_RECORD_TRUNCATED;
        std::memcpy(&record, head, kRecordHeaderSize);
        return S_OK;
    }
    if (got < static_cast<ssize_t>(kVersion1HeaderSize))
        return E_RECORD_TRUNCATED;
    record = ConvertVersion1Header(head);
    return S_OK;
}

// Reads the start of the file into `head`, stopping as soon as it holds a whole header: the
// first read of a current record file gives its 872 header bytes and needs no second one.
ssize_t ReadHead(int fd, std::uint8_t (&head)[kVersion1HeaderSize])
{
    std::size_t done = 0;
    while (done < sizeof head) {
        const ssize_t got = ::pread(fd, head + done, sizeof head - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
        // The count is tested first, so the magic is only looked for in bytes already read.
        // Without it the loop goes on to 1160 bytes or the end of the file.
        if (done >= kRecordHeaderSize && HasMagic(head))
            break;
    }
    return static_cast<ssize_t>(done);
}

} // namespace

HRESULT ReadExpenseRecord(const QString& path, ExpenseRecord& record)
{
    const OpenFile file(path);
    if (!file.isOpen())
        return E_FAIL;
    // One read covers the header of either version.
    std::uint8_t head[kVersion1HeaderSize];
    // For a version 2 file up to 288 bytes of the receipt are read along and ignored.
    return ParseRecordHead(head, file.readAt(head, sizeof head, 0), record);
}

HRESULT ReadExpenseRecordAt(int folder, const char* name, ExpenseRecord& record, RecordFileStamp* stamp)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return E_FAIL;
    // Stamped before it is read: a change in between makes the stamp differ later, so the
    // file is read once more rather than never.
    if (stamp != nullptr && FAILED(StampOpenRecordFile(fd, *stamp)))
        *stamp = RecordFileStamp();
    std::uint8_t head[kVersion1HeaderSize];
    const HRESULT hr = ParseRecordHead(head, ReadHead(fd, head), record);
    ::close(fd);
    return hr;
}

ExpenseRecord ConvertVersion1Header(const std::uint8_t (&bytes)[kVersion1HeaderSize])
{
    ExpenseRecord record = ZeroedRecord();
    auto* out = reinterpret_cast<std::uint8_t*>(&record);
    struct Move {
        std::size_t from;
        std::size_t size;
        std::size_t to;
    };
    // Version 1 bytes 136 to 235 and 936 to 1135 have no place in the new layout and are left out.
    // The moves fill everything but the magic and the header size, which are set below.
    static constexpr Move kMoves[] = {
        { 0, 16, offsetof(ExpenseRecord, id) },
        { 16, 4, offsetof(ExpenseRecord, serviceNumber) },
        { 20, 16, offsetof(ExpenseRecord, amountWhole) }, // whole, hundredths and the two reserved words
        { 36, 100, offsetof(ExpenseRecord, vendor) },
        { 236, 100, offsetof(ExpenseRecord, field1) },
        { 336, 100, offsetof(ExpenseRecord, field2) },
        { 436, 500, offsetof(ExpenseRecord, description) },
        { 1136, 16, offsetof(ExpenseRecord, date) },
        { 1152, 4, offsetof(ExpenseRecord, receiptLength) },
        { 1156, 4, offsetof(ExpenseRecord, flags) },
    };
    for (const Move& move : kMoves)
        std::memcpy(out + move.to, bytes + move.from, move.size);
    record.headerSize = kRecordHeaderSize;
    std::memcpy(record.magic, kRecordMagic, sizeof kRecordMagic);
    return record;
}

HRESULT WriteExpenseRecord(ExpenseRecord& record)
{
    QString path;
    if (FAILED(RecordPathFor(record.id, path)))
        return E_FAIL;
    std::uint8_t* read = nullptr;
    std::uint32_t length = 0;
    const HRESULT hr = ReadStoredReceipt(path, read, length);
    // Takes ownership before the result is tested, so the block is freed on every path.
    const MallocBlock receipt(read);
    if (FAILED(hr))
        return E_FAIL;
    record.receiptLength = length;
    return WriteRecordFile(path, record, receipt.get(), length);
}

HRESULT ReadJPEGFromCache(const ExpenseId& id, std::uint8_t*& bytes, std::uint32_t& length)
{
    bytes = nullptr;
    length = 0;
    QString path;
    if (FAILED(RecordPathFor(id, path)))
        return E_FAIL;
    const HRESULT hr = ReadStoredReceipt(path, bytes, length);
    if (FAILED(hr))
        return hr;
    // A missing file or an empty receipt counts as success in ReadStoredReceipt, but here the
    // caller asked for an image, so it fails.
    return length == 0 ? E_FAIL : S_OK;
}

HRESULT GetReceiptImageSize(const ExpenseId& id, std::uint32_t& length)
{
    QString path;
    if (FAILED(RecordPathFor(id, path)))
        return E_FAIL;
    const OpenFile file(path);
    std::uint64_t size = 0;
    std::uint8_t magic[sizeof kRecordMagic];
    if (!file.isOpen() || !file.size(size) || file.readAt(magic, sizeof magic, 0) != static_cast<ssize_t>(sizeof magic))
        return E_FAIL;
    const std::uint64_t header = HasMagic(magic) ? kRecordHeaderSize : kVersion1HeaderSize;
    // The minimum stops the difference at zero: a 500-byte file gives length 0 instead of
    // wrapping.
    if (size - std::min(size, header) > kMaxStoredReceiptBytes)
        return E_RECORD_DAMAGED;
    length = static_cast<std::uint32_t>(size - std::min(size, header));
    return S_OK;
}

HRESULT ReplaceReceiptImage(const ExpenseId& id, const std::uint8_t* bytes, std::uint32_t length)
{
    if ((length != 0 && !bytes) || length > kMaxStoredReceiptBytes)
        return E_INVALIDARG;
    QString path;
    if (FAILED(RecordPathFor(id, path)))
        return E_FAIL;
    // The header comes from the file, so the record must already exist on disk; a version 1 file
    // is rewritten as version 2. Length 0 removes the receipt.
    ExpenseRecord record = ZeroedRecord();
    if (FAILED(ReadExpenseRecord(path, record)))
        return E_FAIL;
    record.receiptLength = length;
    return WriteRecordFile(path, record, bytes, length);
}

HRESULT WriteRecordWithImage(ExpenseRecord& record, const std::uint8_t* bytes, std::uint32_t length)
{
    if ((length != 0 && !bytes) || length > kMaxStoredReceiptBytes)
        return E_INVALIDARG;
    // Unlike WriteExpenseRecord, this never reads the old file: its receipt is replaced, or
    // dropped when length is 0. The caller's record keeps the new length even if the write fails.
    record.receiptLength = length;
    QString path;
    if (FAILED(RecordPathFor(record.id, path)))
        return E_FAIL;
    return WriteRecordFile(path, record, bytes, length);
}

} // namespace fdx
