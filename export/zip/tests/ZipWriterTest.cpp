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

std::uint32_t Le32(const QByteArray& bytes, qsizetype at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

std::uint16_t Le16(const QByteArray& bytes, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) | (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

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

class ZipWriterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void TearDown() override { ReleaseZip(writer); }

    QString pathOf(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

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
        const QString source = writeSource("source.xml", QByteArray(40000, 'x') + "tail");
        EXPECT_EQ(CreateZip(writer, path), S_OK);
        EXPECT_EQ(AddFileEntry(writer, {}, u"xl/", true), S_OK);
        EXPECT_EQ(AddFileEntry(writer, source, u"xl/styles.xml", true), S_OK);
        EXPECT_EQ(AddMemoryEntry(writer, "JPEG bytes", 10, u"xl/media/image1.jpeg"), S_OK);
        EXPECT_EQ(AddMemoryEntry(writer, nullptr, 0, u"empty.txt"), S_OK);
        EXPECT_EQ(AddFileEntry(writer, source, u"[Content_Types].xml", true), S_OK);
        EXPECT_EQ(FinishZip(writer), S_OK);
        ReleaseZip(writer);
        return path;
    }

    ZipWriter writer;

private:
    QTemporaryDir m_dir;
};

TEST_F(ZipWriterTest, EmptyArchiveIsTheEndRecordAlone)
{
    FailingDevice device;
    ASSERT_EQ(CreateZipOnDevice(writer, &device), S_OK);
    ASSERT_EQ(FinishZip(writer), S_OK);
    EXPECT_EQ(device.bytes(), Hex("504B0506 0000 0000 0000 0000 00000000 00000000 0000"));
}

TEST_F(ZipWriterTest, DirectoryEntryBytes)
{
    FailingDevice device;
    ASSERT_EQ(CreateZipOnDevice(writer, &device), S_OK);
    ASSERT_EQ(AddFileEntry(writer, {}, u"xl/", true), S_OK);
    EXPECT_EQ(writer.entriesSize, 33u);
    ASSERT_EQ(FinishZip(writer), S_OK);
    EXPECT_EQ(writer.centralDirectorySize, 49u);

    const QByteArray local = Hex("504B0304 0A00 0000 0000 0000 0000 00000000 00000000 00000000 0300 0000") + "xl/";
    const QByteArray central
        = Hex("504B0102 1400 0A00 0000 0000 0000 0000 00000000 00000000 00000000 0300 0000 0000 0000 0000 20000000 00000000")
        + "xl/";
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
    const qsizetype directory = Le32(bytes, bytes.size() - 6);
    const struct {
        const char* name;
        std::uint32_t crc;
    } cases[] = { { "with.xml", expected }, { "without.xml", 0 }, { "memory.xml", expected } };
    qsizetype central = directory;
    for (const auto& c : cases) {
        ASSERT_EQ(Le32(bytes, central), 0x02014B50u);
        const qsizetype local = Le32(bytes, central + 42);
        EXPECT_EQ(bytes.mid(central + 46, Le16(bytes, central + 28)), QByteArray(c.name));
        EXPECT_EQ(Le32(bytes, central + 16), c.crc) << c.name;
        EXPECT_EQ(Le32(bytes, local + 14), c.crc) << c.name;
        EXPECT_EQ(Le32(bytes, local + 18), static_cast<std::uint32_t>(data.size()));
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

    const std::uint32_t entries = (30 + 6) + (30 + 10 + 20000) + (30 + 4 + 5);
    const std::uint32_t directory = (46 + 6) + (46 + 10) + (46 + 4);
    const QByteArray& bytes = device.bytes();
    ASSERT_EQ(bytes.size(), qsizetype(entries + directory + 22));
    EXPECT_EQ(Le16(bytes, entries + directory + 8), 3);
    EXPECT_EQ(Le16(bytes, entries + directory + 10), 3);
    EXPECT_EQ(Le32(bytes, entries + directory + 12), directory);
    EXPECT_EQ(Le32(bytes, entries + directory + 16), entries);
    EXPECT_EQ(Le32(bytes, entries), 0x02014B50u);
    // Local header offsets: 0, then after the directory entry, then after the data.
    EXPECT_EQ(Le32(bytes, entries + 42), 0u);
    EXPECT_EQ(Le32(bytes, entries + 52 + 42), 36u);
    EXPECT_EQ(Le32(bytes, entries + 52 + 56 + 42), 36u + 40u + 20000u);
}

TEST_F(ZipWriterTest, UnzipAndZipinfoAcceptTheArchive)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    const QString zipinfo = QStandardPaths::findExecutable(QStringLiteral("zipinfo"));
    if (unzip.isEmpty() || zipinfo.isEmpty())
        GTEST_SKIP() << "unzip or zipinfo is not installed";
    const QString archive = writeMixedArchive("mixed.zip");

    QProcess test;
    test.start(unzip, { QStringLiteral("-t"), archive });
    ASSERT_TRUE(test.waitForFinished());
    const QString testOutput = QString::fromLocal8Bit(test.readAllStandardOutput());
    EXPECT_EQ(test.exitCode(), 0) << testOutput.toStdString();
    EXPECT_TRUE(testOutput.contains(QStringLiteral("No errors detected"))) << testOutput.toStdString();

    QProcess info;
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
    ASSERT_EQ(AddFileEntry(writer, source, u"{0000}.xp2", false), S_OK);
    ASSERT_EQ(AddFileEntry(writer, source, u"{0001}.xp2", false), S_OK);
    ASSERT_EQ(FinishZip(writer), S_OK);

    QProcess info;
    info.start(zipinfo, { archive });
    ASSERT_TRUE(info.waitForFinished());
    const QString output = QString::fromLocal8Bit(info.readAllStandardOutput());
    EXPECT_EQ(info.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("2 files, 2000 bytes uncompressed"))) << output.toStdString();
}

// A full disk at any byte of the archive must reach the caller, from whichever step met it.
TEST_F(ZipWriterTest, DeviceFailingAfterEveryByteCountFailsTheArchive)
{
    const QByteArray data(300, 'p');
    const QString source = writeSource("part.xml", data);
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
    FailingDevice complete;
    ASSERT_EQ(writeAll(&complete), S_OK);
    const qsizetype total = complete.bytes().size();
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
    EXPECT_EQ(AddFileEntry(writer, pathOf("missing.xml"), u"second", true), E_FAIL);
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
    EXPECT_TRUE(device.bytes().isEmpty());
}

// A source that ends before the size it reported would leave fewer bytes than its headers
// announce. Kernel attribute files report a size of 4096 and hold a few bytes.
TEST_F(ZipWriterTest, SourceShorterThanItsSizeFailsTheEntry)
{
    const QString source = QStringLiteral("/sys/devices/system/cpu/online");
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= file.readAll().size())
        GTEST_SKIP() << "no file here that is shorter than its size";
    FailingDevice device;
    ASSERT_EQ(CreateZipOnDevice(writer, &device), S_OK);
    EXPECT_EQ(AddFileEntry(writer, source, u"online", false), E_FAIL);
    std::uint32_t crc = 0;
    EXPECT_EQ(FileCrc32(source, crc), E_FAIL);
    EXPECT_EQ(AddFileEntry(writer, source, u"online", true), E_FAIL);
}

TEST_F(ZipWriterTest, NoEntryPastTheSixteenBitCount)
{
    FailingDevice device;
    ASSERT_EQ(CreateZipOnDevice(writer, &device), S_OK);
    for (int i = 0; i < 0xFFFF; ++i)
        ASSERT_EQ(AddFileEntry(writer, {}, u"d/", true), S_OK) << i;
    const qsizetype written = device.bytes().size();
    EXPECT_EQ(AddFileEntry(writer, {}, u"d/", true), E_FAIL);
    EXPECT_EQ(AddMemoryEntry(writer, "x", 1, u"x"), E_FAIL);
    EXPECT_EQ(device.bytes().size(), written);
    ASSERT_EQ(FinishZip(writer), S_OK);
    const QByteArray& bytes = device.bytes();
    EXPECT_EQ(Le16(bytes, bytes.size() - 14), 0xFFFF);
    EXPECT_EQ(Le16(bytes, bytes.size() - 12), 0xFFFF);
}

TEST_F(ZipWriterTest, NoOffsetPastFourGibibytes)
{
    FailingDevice device;
    ASSERT_EQ(CreateZipOnDevice(writer, &device), S_OK);
    // As if nearly 4 GiB of entries stood before: the next entry must not wrap the offsets.
    writer.entriesSize = 0xFFFFFFFFu - 40;
    EXPECT_EQ(AddMemoryEntry(writer, "0123456789", 10, u"ten"), E_FAIL);
    EXPECT_EQ(AddMemoryEntry(writer, "0123456", 7, u"ab"), S_OK);
    EXPECT_TRUE(writer.entries.size() == 1);
    // Its directory would now end past 4 GiB: nothing of it is written.
    const qsizetype written = device.bytes().size();
    EXPECT_EQ(FinishZip(writer), E_FAIL);
    EXPECT_EQ(device.bytes().size(), written);
}

TEST_F(ZipWriterTest, SourceOfFourGibibytesIsRefusedBeforeWriting)
{
    const QString path = pathOf("huge.bin");
    QFile huge(path);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    if (!huge.resize(qint64(0x100000000)))
        GTEST_SKIP() << "no sparse file of 4 GiB here";
    huge.close();
    FailingDevice device;
    ASSERT_EQ(CreateZipOnDevice(writer, &device), S_OK);
    EXPECT_EQ(AddFileEntry(writer, path, u"huge.bin", false), E_FAIL);
    EXPECT_TRUE(device.bytes().isEmpty());
}

TEST_F(ZipWriterTest, WritingNeedsAnOpenArchive)
{
    EXPECT_EQ(AddMemoryEntry(writer, "a", 1, u"a"), E_FAIL);
    EXPECT_EQ(AddFileEntry(writer, {}, u"a/", true), E_FAIL);
    EXPECT_EQ(FinishZip(writer), E_FAIL);
    EXPECT_EQ(CreateZip(writer, pathOf("no-such-folder/archive.zip")), E_FAIL);
}

} // namespace
} // namespace fdx
