#include "export/zip/ZipWriter.h"

#include "platform/TextCodec.h"

#include <QFile>

#include <limits>
#include <new>

namespace fdx {

namespace {

// Record layouts of the ZIP application note, version 1.0 features: stored data, no time
// stamp, no extra field, no comment, one disk. Every field is little-endian.
constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t kEndRecordSignature = 0x06054B50;
constexpr std::uint32_t kLocalHeaderSize = 30;
constexpr std::uint32_t kCentralHeaderSize = 46;
constexpr std::uint32_t kEndRecordSize = 22;
constexpr std::uint16_t kVersionMadeBy = 20;
constexpr std::uint16_t kVersionNeeded = 10;
constexpr std::uint32_t kArchiveAttribute = 0x00000020;

// The end record counts entries in 16 bits, and every size and offset is 32 bits.
constexpr std::uint64_t kMaxEntries = 0xFFFF;
constexpr std::uint64_t kMaxArchiveSize = std::numeric_limits<std::uint32_t>::max();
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
    void append(const QByteArray& bytes) { m_bytes.append(bytes); }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

QByteArray LocalHeader(std::uint32_t crc, std::uint32_t size, std::uint16_t nameLength)
{
    LittleEndianBytes header(kLocalHeaderSize);
    header.put32(kLocalHeaderSignature);
    header.put16(kVersionNeeded);
    header.put16(0); // flags
    header.put16(0); // stored
    header.put16(0); // time
    header.put16(0); // date
    header.put32(crc);
    header.put32(size);
    header.put32(size);
    header.put16(nameLength);
    header.put16(0); // extra field
    return header.bytes();
}

QByteArray CentralHeaderWithName(const ZipEntry& entry)
{
    LittleEndianBytes header(kCentralHeaderSize + entry.nameLength);
    header.put32(kCentralHeaderSignature);
    header.put16(kVersionMadeBy);
    header.put16(kVersionNeeded);
    header.put16(0); // flags
    header.put16(0); // stored
    header.put16(0); // time
    header.put16(0); // date
    header.put32(entry.crc32);
    header.put32(entry.size);
    header.put32(entry.size);
    header.put16(static_cast<std::uint16_t>(entry.nameLength));
    header.put16(0); // extra field
    header.put16(0); // comment
    header.put16(0); // disk number start
    header.put16(0); // internal attributes
    header.put32(kArchiveAttribute);
    header.put32(entry.localHeaderOffset);
    header.append(entry.name);
    return header.bytes();
}

QByteArray EndRecord(std::uint16_t entryCount, std::uint32_t centralDirectorySize, std::uint32_t centralDirectoryOffset)
{
    LittleEndianBytes record(kEndRecordSize);
    record.put32(kEndRecordSignature);
    record.put16(0); // this disk
    record.put16(0); // disk with the central directory
    record.put16(entryCount);
    record.put16(entryCount);
    record.put32(centralDirectorySize);
    record.put32(centralDirectoryOffset);
    record.put16(0); // comment
    return record.bytes();
}

// Whether one more entry of this name and size still fits the 16-bit count and the 32-bit
// offsets; checked before anything of the entry is written, so no field ever wraps.
bool EntryFits(const ZipWriter& writer, std::uint64_t nameLength, std::uint64_t size)
{
    return writer.entries.size() < kMaxEntries && nameLength <= kMaxNameLength
        && writer.entriesSize + kLocalHeaderSize + nameLength + size <= kMaxArchiveSize;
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

HRESULT WriteLocalHeaderAndName(ZipWriter& writer, std::uint32_t crc, std::uint32_t size, const QByteArray& name)
{
    const QByteArray header = LocalHeader(crc, size, static_cast<std::uint16_t>(name.size()));
    if (FAILED(writer.output.WriteBytes(header.constData(), header.size())))
        return E_FAIL;
    if (FAILED(writer.output.WriteBytes(name.constData(), name.size())))
        return E_FAIL;
    return S_OK;
}

HRESULT CopyFileData(ZipWriter& writer, QFile& source, std::uint32_t size)
{
    char buffer[kCopyChunk];
    std::uint32_t copied = 0;
    while (copied < size) {
        const qint64 got = source.read(buffer, std::min<qint64>(kCopyChunk, size - copied));
        // A source that ends early would leave fewer bytes than both headers announce, and
        // every entry after it unreadable.
        if (got <= 0)
            return E_FAIL;
        if (FAILED(writer.output.WriteBytes(buffer, static_cast<std::size_t>(got))))
            return E_FAIL;
        copied += static_cast<std::uint32_t>(got);
    }
    return S_OK;
}

void RecordEntry(ZipWriter& writer, QByteArray&& name, std::uint32_t size, std::uint32_t offset, std::uint32_t crc)
{
    ZipEntry& entry = writer.entries.back();
    entry.nameLength = static_cast<std::uint32_t>(name.size());
    entry.size = size;
    entry.localHeaderOffset = offset;
    entry.name = std::move(name);
    entry.crc32 = crc;
    writer.entriesSize += kLocalHeaderSize + entry.nameLength + size;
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

HRESULT AddFileEntry(ZipWriter& writer, QStringView sourcePath, QStringView name, bool computeCrc)
{
    if (!writer.output.isOpen())
        return E_FAIL;
    if (!EntryFits(writer, static_cast<std::uint64_t>(name.size()), 0))
        return E_FAIL;
    HRESULT hr = AppendEntrySlot(writer);
    if (FAILED(hr))
        return hr;
    const auto offset = static_cast<std::uint32_t>(writer.output.position());

    std::uint32_t crc = 0;
    std::uint32_t size = 0;
    QFile source(sourcePath.toString());
    if (!sourcePath.isEmpty()) {
        if (computeCrc && FAILED(FileCrc32(sourcePath, crc)))
            return E_FAIL;
        if (!source.open(QIODevice::ReadOnly))
            return E_FAIL;
        const qint64 sourceSize = source.size();
        if (sourceSize < 0 || !EntryFits(writer, static_cast<std::uint64_t>(name.size()), static_cast<std::uint64_t>(sourceSize)))
            return E_FAIL;
        size = static_cast<std::uint32_t>(sourceSize);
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

HRESULT AddMemoryEntry(ZipWriter& writer, const void* data, std::uint32_t length, QStringView name)
{
    if (!writer.output.isOpen() || (length > 0 && !data))
        return E_FAIL;
    if (!EntryFits(writer, static_cast<std::uint64_t>(name.size()), length))
        return E_FAIL;
    HRESULT hr = AppendEntrySlot(writer);
    if (FAILED(hr))
        return hr;
    const auto offset = static_cast<std::uint32_t>(writer.output.position());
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
    // The whole directory must fit below 4 GiB too; find out before writing any of it.
    std::uint64_t directorySize = 0;
    for (const ZipEntry& entry : writer.entries)
        directorySize += kCentralHeaderSize + entry.nameLength;
    HRESULT hr = writer.entriesSize + directorySize + kEndRecordSize <= kMaxArchiveSize ? S_OK : E_FAIL;

    for (std::size_t i = 0; SUCCEEDED(hr) && i < writer.entries.size(); ++i) {
        const QByteArray header = CentralHeaderWithName(writer.entries[i]);
        if (FAILED(writer.output.WriteBytes(header.constData(), header.size())))
            hr = E_FAIL;
        else
            writer.centralDirectorySize += static_cast<std::uint32_t>(header.size());
    }
    if (SUCCEEDED(hr)) {
        const QByteArray end
            = EndRecord(static_cast<std::uint16_t>(writer.entries.size()), writer.centralDirectorySize, writer.entriesSize);
        if (FAILED(writer.output.WriteBytes(end.constData(), end.size())))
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
