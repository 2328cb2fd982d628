/*
 * Compares the CRC-32 functions with zlib as an independent reference. The inputs are
 * pseudo-random bytes from fixed seeds, so a failure repeats with the same data. The buffer
 * function is checked in one call and in two chained calls, and the file function on files written
 * to a temporary directory.
 */
#include "export/zip/ZipWriter.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

namespace fdx {
namespace {

QByteArray RandomBytes(int length, unsigned seed)
{
    std::mt19937 generator(seed);
    QByteArray bytes(length, Qt::Uninitialized);
    for (char& b : bytes)
        b = static_cast<char>(generator());
    return bytes;
}

std::uint32_t ZlibCrc(const char* data, std::size_t length)
{
    // The cast narrows the length to zlib's uInt; the inputs here are at most 70000 bytes, so
    // nothing is cut off.
    return static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(length)));
}

TEST(Crc32Test, KnownValues)
{
    EXPECT_EQ(Crc32(0, nullptr, 0), 0u);
    EXPECT_EQ(Crc32(0, "123456789", 9), 0xCBF43926u);
    EXPECT_EQ(Crc32(0, "a", 1), 0xE8B7BE43u);
}

// Whichever way the processor computes it, the CRC must agree with zlib for short and long
// lengths and at every start alignment.
TEST(Crc32Test, MatchesZlibAtEveryLengthAndAlignment)
{
    // Long enough for the furthest read below: offset 7 plus length 65537 ends at 65544.
    const QByteArray bytes = RandomBytes(70000, 7);
    for (int offset = 0; offset < 8; ++offset) {
        for (int length : { 0, 1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 63, 64, 65, 255, 1000, 16384, 65537 }) {
            const char* start = bytes.constData() + offset;
            EXPECT_EQ(Crc32(0, start, length), ZlibCrc(start, length)) << "offset " << offset << " length " << length;
        }
    }
}

TEST(Crc32Test, ContinuesAcrossPieces)
{
    const QByteArray bytes = RandomBytes(5000, 11);
    // The splits 0 and 5000 make one of the two pieces empty, and the result must still be that of
    // the whole buffer.
    for (int split : { 0, 1, 5, 8, 13, 4096, 4999, 5000 }) {
        const std::uint32_t first = Crc32(0, bytes.constData(), split);
        EXPECT_EQ(Crc32(first, bytes.constData() + split, bytes.size() - split), ZlibCrc(bytes.constData(), bytes.size()))
            << "split " << split;
    }
    // An empty piece, even one given as no buffer at all, leaves a running CRC as it is.
    const std::uint32_t running = Crc32(0, bytes.constData(), 100);
    EXPECT_EQ(Crc32(running, nullptr, 0), running);
}

TEST(Crc32Test, FileCrcCoversTheWholeFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int length : { 0, 100, 16384, 16385, 50000 }) {
        const QByteArray bytes = RandomBytes(length, static_cast<unsigned>(length));
        const QString path = dir.filePath(QStringLiteral("file%1").arg(length));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        // Closing flushes what QFile buffers, so the function that opens the path next sees the
        // full length.
        file.close();
        // Starts at 1 because an empty file has CRC 0: the check for length 0 passes only if the
        // result was really stored.
        std::uint32_t crc = 1;
        ASSERT_EQ(FileCrc32(path, crc), S_OK);
        EXPECT_EQ(crc, ZlibCrc(bytes.constData(), bytes.size())) << "length " << length;
    }
    std::uint32_t crc = 0;
    EXPECT_EQ(FileCrc32(dir.filePath(QStringLiteral("missing")), crc), E_FAIL);
}

} // namespace
} // namespace fdx
