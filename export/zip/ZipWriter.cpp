#include "export/zip/ZipWriter.h"

#include "platform/TextCodec.h"

#include <QFile>

#include <new>

namespace fdx {

namespace {

// Record layouts of the ZIP application note: stored data, no time stamp, no comment, one
// disk. Every field is little-endian.
constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t kEndRecordSignature = 0x06054B50;
constexpr std::uint32_t kZip64EndRecordSignature = 0x06064B50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064B50;
constexpr std::uint32_t kLocalHeaderSize = 30;
constexpr std::uint32_t kCentralHeaderSize = 46;
constexpr std::uint32_t kEndRecordSize = 22;
constexpr std::uint32_t kZip64EndRecordSize = 56;
constexpr std::uint32_t kZip64LocatorSize = 20;
constexpr std::uint16_t kVersionMadeBy = 20;
constexpr std::uint16_t kVersionNeeded = 10;
constexpr std::uint16_t kVersionZip64 = 45;
constexpr std::uint32_t kArchiveAttribute = 0x00000020;
constexpr std::uint16_t kZip64ExtraId = 0x0001;

// A classic field holding all ones says "see the ZIP64 record", so a size or offset takes a
// ZIP64 field from 0xFFFFFFFF on. The entry count of the end record holds up to 65535.
constexpr std::uint64_t kMax32 = 0xFFFFFFFF;
constexpr std::uint64_t kMaxClassicEntries = 0xFFFF;
constexpr std::uint64_t kMaxNameLength = 0xFFFF;

constexpr qint64 kCopyChunk = 16384;

class LittleEndianBytes {
public:
    explicit LittleEndianBytes(std::size_t reserve) { m_bytes.reserve(static_cast<qsizetype>(reserve)); }

    void put16(std::uint16_t value)
    {
        m_bytes.append(static_cast<char>(value & 0xFF));
        m_bytes.append(static_cast<char>(value >> 8));
    }
    void put32(std::uint32_t value)
    {
        put16(static_cast<std::uint16_t>(value & 0xFFFF));
        put16(static_cast<std::uint16_t>(value >> 16));
    }
    void put64(std::uint64_t value)
    {
        put32(static_cast<std::uint32_t>(value & kMax32));
        put32(static_cast<std::uint32_t>(value >> 32));
    }
    void append(const QByteArray& bytes) { m_bytes.append(bytes); }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The classic field of a value, or all ones when only a ZIP64 field can hold it.
std::uint32_t Field32(std::uint64_t value)
{
    return static_cast<std::uint32_t>(value < kMax32 ? value : kMax32);
}

bool NeedsZip64Size(std::uint64_t size)
{
    return size >= kMax32;
}

// The ZIP64 extended information of a local header: both sizes, always together there.
std::uint16_t LocalExtraLength(std::uint64_t size)
{
    return NeedsZip64Size(size) ? 4 + 8 + 8 : 0;
}

QByteArray LocalHeaderWithName(std::uint32_t crc, std::uint64_t size, const QByteArray& name)
{
    const bool zip64 = NeedsZip64Size(size);
    LittleEndianBytes header(kLocalHeaderSize + name.size() + LocalExtraLength(size));
    header.put32(kLocalHeaderSignature);
    header.put16(zip64 ? kVersionZip64 : kVersionNeeded);
    header.put16(0); // flags
    header.put16(0); // stored
    header.put16(0); // time
    header.put16(0); // date
    header.put32(crc);
    header.put32(Field32(size));
    header.put32(Field32(size));
    header.put16(static_cast<std::uint16_t>(name.size()));
    header.put16(LocalExtraLength(size));
    header.append(name);
    if (zip64) {
        header.put16(kZip64ExtraId);
        header.put16(8 + 8);
        header.put64(size); // uncompressed
        header.put64(size); // compressed
    }
    return header.bytes();
}

// The ZIP64 extended information of a central header holds, in this order, just the fields
// whose classic field is all ones.
QByteArray CentralHeaderWithName(const ZipEntry& entry)
{
    const bool largeSize = NeedsZip64Size(entry.size);
    const bool largeOffset = entry.localHeaderOffset >= kMax32;
    const std::uint16_t extraData = (largeSize ? 8 + 8 : 0) + (largeOffset ? 8 : 0);
    const std::uint16_t extraLength = extraData > 0 ? 4 + extraData : 0;
    LittleEndianBytes header(kCentralHeaderSize + entry.nameLength + extraLength);
    header.put32(kCentralHeaderSignature);
    header.put16(extraLength > 0 ? kVersionZip64 : kVersionMadeBy);
    header.put16(extraLength > 0 ? kVersionZip64 : kVersionNeeded);
    header.put16(0); // flags
    header.put16(0); // stored
    header.put16(0); // time
    header.put16(0); // date
    header.put32(entry.crc32);
    header.put32(Field32(entry.size));
    header.put32(Field32(entry.size));
    header.put16(static_cast<std::uint16_t>(entry.nameLength));
    header.put16(extraLength);
    header.put16(0); // comment
    header.put16(0); // disk number start
    header.put16(0); // internal attributes
    header.put32(kArchiveAttribute);
    header.put32(Field32(entry.localHeaderOffset));
    header.append(entry.name);
    if (extraLength > 0) {
        header.put16(kZip64ExtraId);
        header.put16(extraData);
        if (largeSize) {
            header.put64(entry.size);
            header.put64(entry.size);
        }
        if (largeOffset)
            header.put64(entry.localHeaderOffset);
    }
    return header.bytes();
}

bool NeedsZip64End(std::uint64_t entryCount, std::uint64_t directorySize, std::uint64_t directoryOffset)
{
    return entryCount > kMaxClassicEntries || directorySize >= kMax32 || directoryOffset >= kMax32;
}

// The ZIP64 end record, then the locator that points back at it from just before the end
// record, where readers look for it.
QByteArray Zip64EndRecordAndLocator(std::uint64_t entryCount, std::uint64_t directorySize, std::uint64_t directoryOffset)
{
    LittleEndianBytes records(kZip64EndRecordSize + kZip64LocatorSize);
    records.put32(kZip64EndRecordSignature);
    records.put64(kZip64EndRecordSize - 12); // the size of the rest of the record
    records.put16(kVersionZip64); // made by
    records.put16(kVersionZip64); // needed
    records.put32(0); // this disk
    records.put32(0); // disk with the central directory
    records.put64(entryCount); // on this disk
    records.put64(entryCount);
    records.put64(directorySize);
    records.put64(directoryOffset);

    records.put32(kZip64LocatorSignature);
    records.put32(0); // disk with the ZIP64 end record
    records.put64(directoryOffset + directorySize);
    records.put32(1); // disks
    return records.bytes();
}

QByteArray EndRecord(std::uint64_t entryCount, std::uint64_t directorySize, std::uint64_t directoryOffset)
{
    const auto count = static_cast<std::uint16_t>(entryCount <= kMaxClassicEntries ? entryCount : kMaxClassicEntries);
    LittleEndianBytes record(kEndRecordSize);
    record.put32(kEndRecordSignature);
    record.put16(0); // this disk
    record.put16(0); // disk with the central directory
    record.put16(count);
    record.put16(count);
    record.put32(Field32(directorySize));
    record.put32(Field32(directoryOffset));
    record.put16(0); // comment
    return record.bytes();
}

HRESULT AppendEntrySlot(ZipWriter& writer)
{
    try {
        writer.entries.emplace_back();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT WriteLocalHeaderAndName(ZipWriter& writer, std::uint32_t crc, std::uint64_t size, const QByteArray& name)
{
    const QByteArray header = LocalHeaderWithName(crc, size, name);
    return FAILED(writer.output.WriteBytes(header.constData(), static_cast<std::size_t>(header.size()))) ? E_FAIL : S_OK;
}

HRESULT CopyFileData(ZipWriter& writer, QFile& source, std::uint64_t size)
{
    char buffer[kCopyChunk];
    std::uint64_t copied = 0;
    while (copied < size) {
        const qint64 got = source.read(buffer, static_cast<qint64>(std::min<std::uint64_t>(kCopyChunk, size - copied)));
        // A source that ends early would leave fewer bytes than both headers announce, and
        // every entry after it unreadable.
        if (got <= 0)
            return E_FAIL;
        if (FAILED(writer.output.WriteBytes(buffer, static_cast<std::size_t>(got))))
            return E_FAIL;
        copied += static_cast<std::uint64_t>(got);
    }
    return S_OK;
}

void RecordEntry(ZipWriter& writer, QByteArray&& name, std::uint64_t size, std::uint64_t offset, std::uint32_t crc)
{
    ZipEntry& entry = writer.entries.back();
    entry.nameLength = static_cast<std::uint32_t>(name.size());
    entry.size = size;
    entry.localHeaderOffset = offset;
    entry.name = std::move(name);
    entry.crc32 = crc;
    writer.entriesSize += kLocalHeaderSize + entry.nameLength + LocalExtraLength(size) + size;
}

} // namespace

HRESULT CreateZip(ZipWriter& writer, QStringView path)
{
    if (writer.output.isOpen() || !writer.entries.empty())
        return E_FAIL;
    return FAILED(writer.output.OpenOutputFile(path)) ? E_FAIL : S_OK;
}

HRESULT CreateZipOnDevice(ZipWriter& writer, QIODevice* device)
{
    if (writer.output.isOpen() || !writer.entries.empty())
        return E_FAIL;
    return FAILED(writer.output.OpenOutputDevice(device)) ? E_FAIL : S_OK;
}

namespace {

HRESULT AddFile(ZipWriter& writer, QStringView sourcePath, QStringView name, bool computeCrc, std::uint32_t crc)
{
    // The name length is a 16-bit field in every header.
    if (!writer.output.isOpen() || static_cast<std::uint64_t>(name.size()) > kMaxNameLength)
        return E_FAIL;
    HRESULT hr = AppendEntrySlot(writer);
    if (FAILED(hr))
        return hr;
    const std::uint64_t offset = writer.output.position();

    std::uint64_t size = 0;
    QFile source(sourcePath.toString());
    if (!sourcePath.isEmpty()) {
        if (computeCrc && FAILED(FileCrc32(sourcePath, crc)))
            return E_FAIL;
        if (!source.open(QIODevice::ReadOnly))
            return E_FAIL;
        const qint64 sourceSize = source.size();
        if (sourceSize < 0)
            return E_FAIL;
        size = static_cast<std::uint64_t>(sourceSize);
    }

    QByteArray name8 = ToWindows1252(name);
    hr = WriteLocalHeaderAndName(writer, crc, size, name8);
    if (SUCCEEDED(hr) && size > 0)
        hr = CopyFileData(writer, source, size);
    if (FAILED(hr))
        return hr;
    RecordEntry(writer, std::move(name8), size, offset, crc);
    return S_OK;
}

} // namespace

HRESULT AddFileEntry(ZipWriter& writer, QStringView sourcePath, QStringView name, bool computeCrc)
{
    return AddFile(writer, sourcePath, name, computeCrc, 0);
}

HRESULT AddFileEntryWithCrc(ZipWriter& writer, QStringView sourcePath, QStringView name, std::uint32_t crc)
{
    return AddFile(writer, sourcePath, name, false, crc);
}

HRESULT AddMemoryEntry(ZipWriter& writer, const void* data, std::uint32_t length, QStringView name)
{
    if (!writer.output.isOpen() || (length > 0 && !data) || static_cast<std::uint64_t>(name.size()) > kMaxNameLength)
        return E_FAIL;
    HRESULT hr = AppendEntrySlot(writer);
    if (FAILED(hr))
        return hr;
    const std::uint64_t offset = writer.output.position();
    const std::uint32_t crc = Crc32(0, data, length);

    QByteArray name8 = ToWindows1252(name);
    hr = WriteLocalHeaderAndName(writer, crc, length, name8);
    if (SUCCEEDED(hr) && FAILED(writer.output.WriteBytes(data, length)))
        hr = E_FAIL;
    if (FAILED(hr))
        return hr;
    RecordEntry(writer, std::move(name8), length, offset, crc);
    return S_OK;
}

HRESULT FinishZip(ZipWriter& writer)
{
    if (!writer.output.isOpen())
        return E_FAIL;
    HRESULT hr = S_OK;
    for (std::size_t i = 0; SUCCEEDED(hr) && i < writer.entries.size(); ++i) {
        const QByteArray header = CentralHeaderWithName(writer.entries[i]);
        if (FAILED(writer.output.WriteBytes(header.constData(), static_cast<std::size_t>(header.size()))))
            hr = E_FAIL;
        else
            writer.centralDirectorySize += static_cast<std::uint64_t>(header.size());
    }
    const std::uint64_t count = writer.entries.size();
    if (SUCCEEDED(hr) && NeedsZip64End(count, writer.centralDirectorySize, writer.entriesSize)) {
        const QByteArray zip64 = Zip64EndRecordAndLocator(count, writer.centralDirectorySize, writer.entriesSize);
        if (FAILED(writer.output.WriteBytes(zip64.constData(), static_cast<std::size_t>(zip64.size()))))
            hr = E_FAIL;
    }
    if (SUCCEEDED(hr)) {
        const QByteArray end = EndRecord(count, writer.centralDirectorySize, writer.entriesSize);
        if (FAILED(writer.output.WriteBytes(end.constData(), static_cast<std::size_t>(end.size()))))
            hr = E_FAIL;
    }
    if (SUCCEEDED(hr))
        return FAILED(writer.output.CloseOutputFile()) ? E_FAIL : S_OK;
    // An archive without its directory is of no use to anyone; the previous file stays.
    writer.output.DiscardOutputFile();
    return hr;
}

void ReleaseZip(ZipWriter& writer)
{
    writer.entries.clear();
    writer.entries.shrink_to_fit();
    writer.output.DiscardOutputFile();
    writer.centralDirectorySize = 0;
    writer.entriesSize = 0;
}

} // namespace fdx
