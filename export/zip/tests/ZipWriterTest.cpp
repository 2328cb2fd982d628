/*
 * Drives the ZIP writer through its sequence of create, add entries, finish and release, and
 * checks what comes out. Most tests write to an in-memory device and compare the bytes with
 * literals or with fields read back at their fixed offsets. Others write to a temporary directory
 * and let unzip and zipinfo judge the archive. The failure tests cut the output short, use missing
 * or short sources, pass names that are too long or leave out the create step, and expect E_FAIL
 * from the step concerned.
 */
#include "export/zip/ZipWriter.h"

#include "tests/fixtures/FailingDevice.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

namespace fdx {
namespace {

using test::FailingDevice;

// Goes from the highest byte down, so the bytes 50 4B 01 02 give 0x02014B50. The cast to an
// unsigned byte keeps a char of 0x80 or more from being sign-extended over the bytes already
// gathered. The four bytes from `at` must lie inside the array.
std::uint32_t Le32(const QByteArray& bytes, qsizetype at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Same byte order as Le32: the bytes 03 00 give 3. Both bytes are made unsigned before they are
// joined, for the same reason.
std::uint16_t Le16(const QByteArray& bytes, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) | (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

// The reference value for the CRC fields, taken from zlib so that it doesn't depend on the code
// under test.
std::uint32_t ZlibCrc(const QByteArray& bytes)
{
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(bytes.size())));
}

// The hex digits of a literal laid out one field per group; blanks are ignored.
QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// googletest builds a new fixture for each test, so a test starts with an empty writer and a
// directory of its own. TearDown runs before the members are destroyed, so the writer lets go of
// its file before the directory is removed.
class ZipWriterTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with paths in a
    // directory that doesn't exist.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Runs even when a test stopped at a failed ASSERT, so an archive left half written is dropped
    // there too.
    void TearDown() override { ReleaseZip(writer); }

    QString pathOf(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // Returns the path for use as a source. Leaving the function destroys the QFile, which flushes
    // and closes it, so the bytes are on disk before a caller opens the path. The checks are
    // EXPECT because ASSERT can only be used in functions that return void.
    QString writeSource(const char* name, const QByteArray& bytes) const
    {
        const QString path = pathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    // The archive a caller of every kind of entry would write, on a path.
    QString writeMixedArchive(const char* name)
    {
        const QString path = pathOf(name);
        // 40004 bytes whose ending differs from the long run before it, so a lost or misplaced end
        // changes the CRC.
        const QString source = writeSource("source.xml", QByteArray(40000, 'x') + "tail");
        EXPECT_EQ(CreateZip(writer, path), S_OK);
        EXPECT_EQ(AddFileEntry(writer, {}, u"xl/", true), S_OK);
        EXPECT_EQ(AddFileEntry(writer, source, u"xl/styles.xml", true), S_OK);
        EXPECT_EQ(AddMemoryEntry(writer, "JPEG bytes", 10, u"xl/media/image1.jpeg"), S_OK);
        // A null buffer is valid input as long as the length is 0.
        EXPECT_EQ(AddMemoryEntry(writer, nullptr, 0, u"empty.txt"), S_OK);
        EXPECT_EQ(AddFileEntry(writer, source, u"[Content_Types].xml", true), S_OK);
        EXPECT_EQ(FinishZip(writer), S_OK);
        // TearDown releases the same writer once more, so releasing twice has to be harmless.
        ReleaseZip(writer);
        return path;
    }

    ZipWriter writer;

private:
    QTemporaryDir m_dir;
};

TEST_F(ZipWriterTest, EmptyArchiveIsTheEndRecordAlone)
{
    // With its default limit the device refuses nothing and simply collects the archive in memory.
    FailingDevice device;
    ASSERT_EQ(CreateZipOnDevice(writer, &device), S_OK);
    ASSERT_EQ(FinishZip(writer), S_OK);
    // The 22 bytes of an end record: the signature, then zero for the disk numbers, both counts,
    // the directory's size and offset, and the comment length.
    EXPECT_EQ(device.bytes(), Hex("504B0506 0000 0000 0000 0000 00000000 00000000 0000"));
}

TEST_F(ZipWriterTest, DirectoryEntryBytes)
{
    FailingDevice device;
    ASSERT_EQ(CreateZipOnDevice(writer, &device), S_OK);
    ASSERT_EQ(AddFileEntry(writer, {}, u"xl/", true), S_OK);
    // A local header is 30 bytes plus the name: 30 + 3 = 33. No data follows for a directory.
    EXPECT_EQ(writer.entriesSize, 33u);
    ASSERT_EQ(FinishZip(writer), S_OK);
    // A central header is 46 bytes plus the name: 46 + 3 = 49.
    EXPECT_EQ(writer.centralDirectorySize, 49u);

    const QByteArray local = Hex("504B0304 0A00 0000 0000 0000 0000 00000000 00000000 00000000 0300 0000") + "xl/";
    // The last field before the name is the offset of the local header, 0 for the first entry. The
    // name length 3 stands at offset 28, with empty extra field and comment lengths after it.
    const QByteArray central
        = Hex("504B0102 1400 0A00 0000 0000 0000 0000 00000000 00000000 00000000 0300 0000 0000 0000 0000 20000000 00000000")
        + "xl/";
    // One entry in both counts, then the sizes checked above in little-endian form: 0x31 is 49,
    // the directory's size, and 0x21 is 33, its offset.
    const QByteArray end = Hex("504B0506 0000 0000 0100 0100 31000000 21000000 0000");
    EXPECT_EQ(device.bytes(), local + central + end);
}

TEST_F(ZipWriterTest, CrcIsWrittenOnlyWhenAskedFor)
{
    const QByteArray data = "<?xml?> some part data";
    const QString source = writeSource("part.xml", data);
    FailingDevice device;
    ASSERT_EQ(CreateZipOnDevice(writer, &device), S_OK);
    ASSERT_EQ(AddFileEntry(writer, source, u"with.xml", true), S_OK);
    ASSERT_EQ(AddFileEntry(writer, source, u"without.xml", false), S_OK);
    ASSERT_EQ(AddMemoryEntry(writer, data.constData(), static_cast<std::uint32_t>(data.size()), u"memory.xml"), S_OK);
    ASSERT_EQ(FinishZip(writer), S_OK);

    const QByteArray& bytes = device.bytes();
    const std::uint32_t expected = ZlibCrc(data);
    // The directory's offset stands at byte 16 of the 22-byte end record, hence 6 bytes before the
    // end of the archive. This holds because the record carries no comment.
    const qsizetype directory = Le32(bytes, bytes.size() - 6);
    const struct {
        const char* name;
        std::uint32_t crc;
    } cases[] = { { "with.xml", expected }, { "without.xml", 0 }, { "memory.xml", expected } };
    // Walks the central headers in the order the entries were added. Each step is 46 bytes plus
    // the name length, which is enough because these headers have no extra field or comment.
    qsizetype central = directory;
    for (const auto& c : cases) {
        // Fatal on purpose: if the walk is off by a byte, the offsets read next would be
        // meaningless.
        ASSERT_EQ(Le32(bytes, central), 0x02014B50u);
        // Byte 42 of a central header leads back to the local header, so the two copies of the CRC
        // can be compared for the same entry.
        const qsizetype local = Le32(bytes, central + 42);
        EXPECT_EQ(bytes.mid(central + 46, Le16(bytes, central + 28)), QByteArray(c.name));
        EXPECT_EQ(Le32(bytes, central + 16), c.crc) << c.name;
        EXPECT_EQ(Le32(bytes, local + 14), c.crc) << c.name;
        // Byte 18 is the compressed size, which equals the data length because entries are stored.
        EXPECT_EQ(Le32(bytes, local + 18), static_cast<std::uint32_t>(data.size()));
        // The data begins right after the 30-byte local header and the name, as there is no extra
        // field.
        EXPECT_EQ(bytes.mid(local + 30 + qsizetype(std::strlen(c.name)), data.size()), data);
        central += 46 + Le16(bytes, central + 28);
    }
}

TEST_F(ZipWriterTest, DirectoryOffsetIsTheSumOfTheEntries)
{
    const QByteArray data(20000, 'd');
    const QString source = writeSource("data.bin", data);
    FailingDevice device;
    ASSERT_EQ(CreateZipOnDevice(writer, &device), S_OK);
    ASSERT_EQ(AddFileEntry(writer, {}, u"_rels/", true), S_OK);
    ASSERT_EQ(AddFileEntry(writer, source, u"a/data.bin", true), S_OK);
    ASSERT_EQ(AddMemoryEntry(writer, "12345", 5, u"five"), S_OK);
    ASSERT_EQ(FinishZip(writer), S_OK);

    // Header, name and data of each entry: 36 + 20040 + 39 = 20115 bytes. The directory below adds
    // 52 + 56 + 50 = 158, and with the 22-byte end record the archive has 20295.
    const std::uint32_t entries = (30 + 6) + (30 + 10 + 20000) + (30 + 4 + 5);
    const std::uint32_t directory = (46 + 6) + (46 + 10) + (46 + 4);
    const QByteArray& bytes = device.bytes();
    ASSERT_EQ(bytes.size(), qsizetype(entries + directory + 22));
    // The end record holds the count twice, for this disk and for the whole archive; in a
    // single-file archive both are the same.
    EXPECT_EQ(Le16(bytes, entries + directory + 8), 3);
    EXPECT_EQ(Le16(bytes, entries + directory + 10), 3);
    EXPECT_EQ(Le32(bytes, entries + directory + 12), directory);
    EXPECT_EQ(Le32(bytes, entries + directory + 16), entries);
    EXPECT_EQ(Le32(bytes, entries), 0x02014B50u);
    // Local header offsets: 0, then after the directory entry, then after the data.
    EXPECT_EQ(Le32(bytes, entries + 42), 0u);
    // The second central header starts 52 bytes into the directory, after the 46 + 6 bytes of the
    // first; the third follows 56 bytes later.
    EXPECT_EQ(Le32(bytes, entries + 52 + 42), 36u);
    EXPECT_EQ(Le32(bytes, entries + 52 + 56 + 42), 36u + 40u + 20000u);
}

TEST_F(ZipWriterTest, UnzipAndZipinfoAcceptTheArchive)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    const QString zipinfo = QStandardPaths::findExecutable(QStringLiteral("zipinfo"));
    // GTEST_SKIP returns from the test, so a machine without the tools reports it as skipped
    // instead of failed.
    if (unzip.isEmpty() || zipinfo.isEmpty())
        GTEST_SKIP() << "unzip or zipinfo is not installed";
    const QString archive = writeMixedArchive("mixed.zip");

    QProcess test;
    // With -t, unzip reads each entry and compares its data with the stored CRC, which is why the
    // mixed archive asks for CRCs throughout.
    test.start(unzip, { QStringLiteral("-t"), archive });
    ASSERT_TRUE(test.waitForFinished());
    const QString testOutput = QString::fromLocal8Bit(test.readAllStandardOutput());
    EXPECT_EQ(test.exitCode(), 0) << testOutput.toStdString();
    EXPECT_TRUE(testOutput.contains(QStringLiteral("No errors detected"))) << testOutput.toStdString();

    QProcess info;
    // With -1, zipinfo prints bare names, one per line, in directory order, so the comparison
    // checks the order of the entries as well as their names.
    info.start(zipinfo, { QStringLiteral("-1"), archive });
    ASSERT_TRUE(info.waitForFinished());
    EXPECT_EQ(info.exitCode(), 0);
    EXPECT_EQ(QString::fromLocal8Bit(info.readAllStandardOutput()),
        QStringLiteral("xl/\nxl/styles.xml\nxl/media/image1.jpeg\nempty.txt\n[Content_Types].xml\n"));
}

// Entries without CRC (as backups once had them) still form a well-made directory.
TEST_F(ZipWriterTest, ZipinfoAcceptsEntriesWithoutCrc)
{
    const QString zipinfo = QStandardPaths::findExecutable(QStringLiteral("zipinfo"));
    if (zipinfo.isEmpty())
        GTEST_SKIP() << "zipinfo is not installed";
    const QString source = writeSource("record.xp2", QByteArray(1000, 'r'));
    const QString archive = pathOf("backup.fdx");
    ASSERT_EQ(CreateZip(writer, archive), S_OK);
    // Both entries carry CRC 0, which unzip -t would compare with the data. zipinfo reads only the
    // directory, so it can still judge the structure.
    ASSERT_EQ(AddFileEntry(writer, source, u"{0000}.xp2", false), S_OK);
    ASSERT_EQ(AddFileEntry(writer, source, u"{0001}.xp2", false), S_OK);
    ASSERT_EQ(FinishZip(writer), S_OK);

    QProcess info;
    info.start(zipinfo, { archive });
    ASSERT_TRUE(info.waitForFinished());
    const QString output = QString::fromLocal8Bit(info.readAllStandardOutput());
    EXPECT_EQ(info.exitCode(), 0) << output.toStdString();
    // Two entries of the same 1000-byte source give the 2000 bytes.
    EXPECT_TRUE(output.contains(QStringLiteral("2 files, 2000 bytes uncompressed"))) << output.toStdString();
}

// A full disk at any byte of the archive must reach the caller, from whichever step met it.
TEST_F(ZipWriterTest, DeviceFailingAfterEveryByteCountFailsTheArchive)
{
    const QByteArray data(300, 'p');
    const QString source = writeSource("part.xml", data);
    // Stops at the first step that fails and returns its result; the release runs in either case
    // and doesn't change it. The writer is local, so no state passes from one limit to the next.
    auto writeAll = [&](QIODevice* device) {
        ZipWriter w;
        HRESULT hr = CreateZipOnDevice(w, device);
        if (SUCCEEDED(hr))
            hr = AddFileEntry(w, {}, u"xl/", true);
        if (SUCCEEDED(hr))
            hr = AddFileEntry(w, source, u"xl/part.xml", true);
        if (SUCCEEDED(hr))
            hr = AddMemoryEntry(w, data.constData(), static_cast<std::uint32_t>(data.size()), u"memory");
        if (SUCCEEDED(hr))
            hr = FinishZip(w);
        ReleaseZip(w);
        return hr;
    };
    // This run without a limit proves that the sequence works and measures the archive: 710 bytes
    // of entries, 158 of directory and 22 of end record, 890 in total.
    FailingDevice complete;
    ASSERT_EQ(writeAll(&complete), S_OK);
    const qsizetype total = complete.bytes().size();
    // Stops one short of the total, since a device that takes exactly `total` bytes accepts the
    // whole archive. Which step reports the failure is left open; only the final result counts.
    for (qsizetype limit = 0; limit < total; ++limit) {
        FailingDevice device(limit);
        EXPECT_EQ(writeAll(&device), E_FAIL) << "limit " << limit;
    }
}

TEST_F(ZipWriterTest, FailedArchiveLeavesThePreviousFile)
{
    const QString path = pathOf("report.xlsx");
    writeSource("report.xlsx", "previous");
    ASSERT_EQ(CreateZip(writer, path), S_OK);
    ASSERT_EQ(AddMemoryEntry(writer, "abc", 3, u"first"), S_OK);
    // The first entry was already accepted, so the archive is in progress when this source turns
    // out to be missing.
    EXPECT_EQ(AddFileEntry(writer, pathOf("missing.xml"), u"second", true), E_FAIL);
    // Without FinishZip the release has to discard the new archive. Reading the path only
    // afterwards shows what a user would find there.
    ReleaseZip(writer);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("previous"));
}

TEST_F(ZipWriterTest, MissingSourceFailsWithOrWithoutCrc)
{
    FailingDevice device;
    ASSERT_EQ(CreateZipOnDevice(writer, &device), S_OK);
    EXPECT_EQ(AddFileEntry(writer, pathOf("missing"), u"a", true), E_FAIL);
    EXPECT_EQ(AddFileEntry(writer, pathOf("missing"), u"b", false), E_FAIL);
    // An entry whose source can't be opened must leave nothing on the device, not even its local
    // header.
    EXPECT_TRUE(device.bytes().isEmpty());
}

// A source that ends before the size it reported would leave fewer bytes than its headers
// announce. Kernel attribute files report a size of 4096 and hold a few bytes.
TEST_F(ZipWriterTest, SourceShorterThanItsSizeFailsTheEntry)
{
    const QString source = QStringLiteral("/sys/devices/system/cpu/online");
    QFile file(source);
    // The test needs a file that opens and reports more bytes than it delivers; elsewhere it is
    // skipped.
    if (!file.open(QIODevice::ReadOnly) || file.size() <= file.readAll().size())
        GTEST_SKIP() << "no file here that is shorter than its size";
    FailingDevice device;
    ASSERT_EQ(CreateZipOnDevice(writer, &device), S_OK);
    // No CRC is asked for here, so the shortage has to show while the data is copied. The CRC
    // function, which reads the file itself, is then checked alone and through an entry that asks
    // for a CRC.
    EXPECT_EQ(AddFileEntry(writer, source, u"online", false), E_FAIL);
    std::uint32_t crc = 0;
    EXPECT_EQ(FileCrc32(source, crc), E_FAIL);
    EXPECT_EQ(AddFileEntry(writer, source, u"online", true), E_FAIL);
}

// Up to 65535 entries the archive is classic, as it always was; one more and the ZIP64 end
// record with its locator carries the count, the end record all ones in its count fields.
TEST_F(ZipWriterTest, Zip64EndRecordOnlyPast65535Entries)
{
    // The last classic count and the first that needs ZIP64. 0xFFFF is also the mark for a count
    // held elsewhere, yet at exactly 65535 entries it stands for itself and no ZIP64 record is
    // expected.
    for (const std::uint32_t count : { 0xFFFFu, 0x10000u }) {
        SCOPED_TRACE(count);
        FailingDevice device;
        ZipWriter w;
        ASSERT_EQ(CreateZipOnDevice(w, &device), S_OK);
        // The entries share one name, so the writer must accept duplicates. Stopping at the first
        // failure avoids tens of thousands of repeated messages.
        for (std::uint32_t i = 0; i < count; ++i)
            ASSERT_EQ(AddFileEntry(w, {}, u"d/", true), S_OK) << i;
        ASSERT_EQ(FinishZip(w), S_OK);
        ReleaseZip(w);
        // "d/" adds 2 bytes to each header. For 65535 entries that makes 65535 * 32 = 0x1FFFE0
        // bytes of entries and 65535 * 48 = 0x2FFFD0 of directory, the values in the end record
        // below.
        const std::uint64_t entries = std::uint64_t(count) * (30 + 2);
        const std::uint64_t directory = std::uint64_t(count) * (46 + 2);
        const QByteArray& bytes = device.bytes();
        if (count == 0xFFFF) {
            ASSERT_EQ(bytes.size(), qsizetype(entries + directory + 22));
            EXPECT_EQ(bytes.right(22), Hex("504B0506 0000 0000 FFFF FFFF D0FF2F00 E0FF1F00 0000"));
        } else {
            // The ZIP64 end record takes 56 bytes and its locator 20, both placed before the
            // classic end record.
            ASSERT_EQ(bytes.size(), qsizetype(entries + directory + 56 + 20 + 22));
            // The record's own size field is 0x2C, 44, because it leaves out the first 12 of the
            // 56 bytes. The locator points to 0x200000 + 0x300000 = 0x500000, where the directory
            // ends. In the classic end record only the counts are all ones; the directory's size
            // and offset still fit and keep their values.
            EXPECT_EQ(bytes.right(56 + 20 + 22),
                Hex("504B0606 2C00000000000000 2D00 2D00 00000000 00000000 0000010000000000 0000010000000000"
                    " 0000300000000000 0000200000000000"
                    "504B0607 00000000 0000500000000000 01000000"
                    "504B0506 0000 0000 FFFF FFFF 00003000 00002000 0000"));
        }
    }
}

TEST_F(ZipWriterTest, Zip64ArchivePassesUnzipAndZipinfo)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    const QString zipinfo = QStandardPaths::findExecutable(QStringLiteral("zipinfo"));
    if (unzip.isEmpty() || zipinfo.isEmpty())
        GTEST_SKIP() << "unzip or zipinfo is not installed";
    const QString archive = pathOf("many.zip");
    ASSERT_EQ(CreateZip(writer, archive), S_OK);
    // 70000 is past the classic limit of 65535. Padding to five digits gives distinct names from
    // e00000 to e69999, and the data of each entry is its number in decimal, without padding.
    for (int i = 0; i < 70000; ++i) {
        const QByteArray data = QByteArray::number(i);
        ASSERT_EQ(AddMemoryEntry(writer, data.constData(), std::uint32_t(data.size()),
                      QStringLiteral("e%1").arg(i, 5, 10, QLatin1Char('0'))),
            S_OK);
    }
    ASSERT_EQ(FinishZip(writer), S_OK);

    QProcess test;
    test.start(unzip, { QStringLiteral("-tq"), archive });
    // Allows two minutes instead of QProcess's default of 30 seconds, as the tool has to go
    // through 70000 entries.
    ASSERT_TRUE(test.waitForFinished(120000));
    // Error output is joined in so that a failed check shows the tool's warnings as well.
    const QString testOutput = QString::fromLocal8Bit(test.readAllStandardOutput() + test.readAllStandardError());
    EXPECT_EQ(test.exitCode(), 0) << testOutput.toStdString();
    EXPECT_TRUE(testOutput.contains(QStringLiteral("No errors detected"))) << testOutput.toStdString();

    QProcess info;
    info.start(zipinfo, { QStringLiteral("-t"), archive });
    ASSERT_TRUE(info.waitForFinished(120000));
    const QString infoOutput = QString::fromLocal8Bit(info.readAllStandardOutput() + info.readAllStandardError());
    EXPECT_EQ(info.exitCode(), 0) << infoOutput.toStdString();
    // The total is the digits of 0 to 69999: 10 + 180 + 2700 + 36000 + 300000 = 338890.
    EXPECT_TRUE(infoOutput.startsWith(QStringLiteral("70000 files, 338890 bytes uncompressed"))) << infoOutput.toStdString();
}

// Keeps the first and the last bytes written and counts those between, so that the records of
// an archive of several GiB can be read without holding its data.
class HeadAndTailDevice : public QIODevice {
public:
    // Must exceed the records a test reads at either end; the longest run compared below is 268
    // bytes.
    static constexpr qsizetype kKept = 4096;

    HeadAndTailDevice() { open(QIODevice::WriteOnly); }

    const QByteArray& head() const { return m_head; }
    // Holds only bytes that came after the head was full, so it stays empty for an archive of up
    // to 4096 bytes. Beyond that it may be longer than kKept, and callers take what they need from
    // its right end.
    const QByteArray& tail() const { return m_tail; }
    qint64 total() const { return m_total; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        // The head is filled first and the rest goes to the tail: a first write of 5000 bytes puts
        // 4096 in the head and 904 in the tail. Once the head is full this is 0.
        const qint64 toHead = std::min<qint64>(length, kKept - m_head.size());
        m_head.append(data, toHead);
        m_tail.append(data + toHead, length - toHead);
        // Trimming waits until the tail passes 16384 bytes and then cuts it to the last 4096, so
        // small writes don't move the buffer each time.
        if (m_tail.size() > 4 * kKept)
            m_tail.remove(0, m_tail.size() - kKept);
        m_total += length;
        return length;
    }

private:
    QByteArray m_head;
    QByteArray m_tail;
    qint64 m_total = 0;
};

// An entry of 4 GiB needs ZIP64 sizes in both its headers, the entry after it a ZIP64 offset
// in its central header, and the directory beyond 4 GiB the ZIP64 end record.
TEST_F(ZipWriterTest, SizesAndOffsetsFromFourGibibytesOnTakeZip64Fields)
{
    // One byte less than 4 GiB, the smallest size that the 32-bit field can't express, because all
    // ones is the mark.
    const qint64 hugeSize = qint64(0xFFFFFFFF);
    const QString path = pathOf("huge.bin");
    QFile huge(path);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Growing the file by resize writes no data, so it takes little disk space where the file
    // system supports sparse files.
    if (!huge.resize(hugeSize))
        GTEST_SKIP() << "no sparse file of 4 GiB here";
    huge.close();
    HeadAndTailDevice device;
    ASSERT_EQ(CreateZipOnDevice(writer, &device), S_OK);
    // No CRC is asked for, so the first entry's CRC fields are 0 in the records expected below.
    ASSERT_EQ(AddFileEntry(writer, path, u"huge", false), S_OK);
    ASSERT_EQ(AddMemoryEntry(writer, "tail", 4, u"next"), S_OK);
    ASSERT_EQ(FinishZip(writer), S_OK);

    // The size 0xFFFFFFFF itself is the mark, so it goes into the ZIP64 field too.
    EXPECT_EQ(device.head().left(30 + 4 + 20),
        Hex("504B0304 2D00 0000 0000 0000 0000 00000000 FFFFFFFF FFFFFFFF 0400 1400") + "huge"
            + Hex("0100 1000 FFFFFFFF00000000 FFFFFFFF00000000"));
    // The 20 bytes are the ZIP64 extra field: 4 of id and length, then two 8-byte sizes.
    const std::uint64_t next = 30 + 4 + 20 + 0xFFFFFFFFull; // 0x1'00000035
    const std::uint64_t directory = next + 30 + 4 + 4; // 0x1'0000005B, 0x84 bytes long
    // A ZIP64 field holds only what doesn't fit. "huge" starts at offset 0, so its central field
    // has the two sizes, 16 bytes; "next" has small sizes and a large offset, so its field has 8
    // bytes. The local header of "next" stays at version 0A, since it has no offset to carry. The
    // directory is 70 + 62 = 0x84 bytes, so the locator points to 0x1'0000005B + 0x84 =
    // 0x1'000000DF. In the end record only the directory's offset is all ones.
    const QByteArray records = Hex("504B0304 0A00 0000 0000 0000 0000 5DB4377C 04000000 04000000 0400 0000") + "next" + "tail"
        + Hex("504B0102 2D00 2D00 0000 0000 0000 0000 00000000 FFFFFFFF FFFFFFFF 0400 1400 0000 0000 0000 20000000 00000000")
        + "huge" + Hex("0100 1000 FFFFFFFF00000000 FFFFFFFF00000000")
        + Hex("504B0102 2D00 2D00 0000 0000 0000 0000 5DB4377C 04000000 04000000 0400 0C00 0000 0000 0000 20000000 FFFFFFFF")
        + "next" + Hex("0100 0800 3500000001000000")
        + Hex("504B0606 2C00000000000000 2D00 2D00 00000000 00000000 0200000000000000 0200000000000000"
              " 8400000000000000 5B00000001000000"
              "504B0607 00000000 DF00000001000000 01000000"
              "504B0506 0000 0000 0200 0200 84000000 FFFFFFFF 0000");
    // Compared as hex so that a failure prints readable digits.
    EXPECT_EQ(device.tail().right(records.size()).toHex(), records.toHex());
    EXPECT_EQ(std::uint64_t(device.total()), directory + 0x84 + 56 + 20 + 22);
}

// Every header gives the name length in 16 bits.
TEST_F(ZipWriterTest, NameLongerThanItsFieldIsRefusedBeforeWriting)
{
    FailingDevice device;
    ASSERT_EQ(CreateZipOnDevice(writer, &device), S_OK);
    // One character past the limit: 0x10000 cut to 16 bits would be recorded as length 0.
    const QString name(0x10000, QLatin1Char('n'));
    EXPECT_EQ(AddMemoryEntry(writer, "x", 1, name), E_FAIL);
    EXPECT_EQ(AddFileEntry(writer, {}, name, true), E_FAIL);
    EXPECT_TRUE(device.bytes().isEmpty());
    // The refusals leave the archive open and usable, and a name of exactly 0xFFFF characters is
    // still accepted.
    EXPECT_EQ(AddMemoryEntry(writer, "x", 1, name.left(0xFFFF)), S_OK);
}

TEST_F(ZipWriterTest, WritingNeedsAnOpenArchive)
{
    // The fixture's writer is still as constructed here; without a create call, adding and
    // finishing must report failure.
    EXPECT_EQ(AddMemoryEntry(writer, "a", 1, u"a"), E_FAIL);
    EXPECT_EQ(AddFileEntry(writer, {}, u"a/", true), E_FAIL);
    EXPECT_EQ(FinishZip(writer), E_FAIL);
    // The parent folder doesn't exist, and creating the archive must fail rather than make it.
    EXPECT_EQ(CreateZip(writer, pathOf("no-such-folder/archive.zip")), E_FAIL);
}

} // namespace
} // namespace fdx
