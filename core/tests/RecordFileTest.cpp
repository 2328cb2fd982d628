/*
 * Runs the record file functions on real files and checks both the codes they return and the exact
 * bytes left on disk. A version-2 file is the 872-byte record as it lies in memory followed by the
 * receipt, so a file's first 872 bytes are compared with RecordBytes and the rest with the
 * receipt. Version1File lays out the older 1160-byte header by hand, because a rewrite turns such
 * a file into version 2. The id in a record decides its path, so calls that share an id work on
 * one file and their order within a test matters.
 */
#include "core/RecordFile.h"

#include "core/ExpenseStore.h"
#include "platform/MallocBlock.h"
#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace fdx {
namespace {

using test::MakeRecord;
using test::PatternBytes;
using test::ReadFileBytes;
using test::RecordBytes;
using test::WriteFileBytes;

class RecordFileTest : public test::TempEnvironment {
protected:
    QString pathOf(const ExpenseId& id)
    {
        QString path;
        EXPECT_EQ(RecordPathFor(id, path), S_OK);
        return path;
    }

    // Gives an empty array when the read fails, so comparing the result with a receipt that has
    // bytes also checks that the read succeeded.
    QByteArray receiptOf(const ExpenseId& id)
    {
        std::uint8_t* bytes = nullptr;
        std::uint32_t length = 0;
        const HRESULT hr = ReadJPEGFromCache(id, bytes, length);
        // Takes over the buffer before the result is checked, so both ways out release it. The
        // array returned below is a copy and outlives the buffer.
        const MallocBlock owned(bytes);
        if (FAILED(hr))
            return {};
        return QByteArray(reinterpret_cast<const char*>(bytes), length);
    }
};

// Version-1 header: the fields at their old places.
QByteArray Version1File(const ExpenseId& id, const QByteArray& receipt)
{
    // The zero fill ends the texts, since putText copies characters without a terminator. "Old
    // Vendor" takes 20 bytes from offset 36, and the zeros after it up to 136 end the string.
    QByteArray bytes(kVersion1HeaderSize, '\0');
    auto put = [&](int offset, const void* data, int size) { std::memcpy(bytes.data() + offset, data, size); };
    auto putText
        = [&](int offset, const char16_t* text) { put(offset, text, int(std::char_traits<char16_t>::length(text) * 2)); };
    put(0, &id, 16);
    const std::uint32_t service = 77, flags = 1, length = static_cast<std::uint32_t>(receipt.size());
    // In order these become amountWhole, amountHundredths, reserved1 and reserved2. Four different
    // values show up any two that are swapped in the conversion.
    const std::int32_t amount[4] = { 12, 34, 5, 6 };
    put(16, &service, 4);
    put(20, amount, 16);
    putText(36, u"Old Vendor");
    putText(136, u"dropped text");
    putText(236, u"Meals");
    putText(336, u"Business");
    putText(436, u"Lunch with client");
    // The third value is the day of the week and the fourth the day of the month, so the converted
    // date must give day 17 and not 2.
    const SystemTime date { 2009, 3, 2, 17, 10, 30, 0, 0 };
    put(1136, &date, 16);
    // The header states the receipt's length as well, so a file built here agrees with itself: a
    // receipt of 300 bytes stores 300 and makes the file 1460 bytes long.
    put(1152, &length, 4);
    put(1156, &flags, 4);
    return bytes + receipt;
}

TEST_F(RecordFileTest, Version1FileIsConvertedWithItsReceipt)
{
    const ExpenseRecord probe = MakeRecord(1);
    const QByteArray receipt = PatternBytes(300, 'j');
    WriteFileBytes(pathOf(probe.id), Version1File(probe.id, receipt));

    ExpenseRecord record = ZeroedRecord();
    ASSERT_EQ(ReadExpenseRecord(pathOf(probe.id), record), S_OK);
    // The record in memory already has the version-2 magic and header size although the file is
    // still version 1, so it can be handed to WriteExpenseRecord as it is.
    EXPECT_EQ(std::memcmp(record.magic, kRecordMagic, 8), 0);
    EXPECT_EQ(record.headerSize, kRecordHeaderSize);
    EXPECT_EQ(record.id, probe.id);
    EXPECT_EQ(record.serviceNumber, 77u);
    EXPECT_EQ(record.flags, 1u);
    EXPECT_EQ(record.amountWhole, 12);
    EXPECT_EQ(record.amountHundredths, 34);
    EXPECT_EQ(record.reserved1, 5u);
    EXPECT_EQ(record.reserved2, 6u);
    EXPECT_EQ(RecordText(record.vendor), QStringLiteral("Old Vendor"));
    EXPECT_EQ(RecordText(record.field1), QStringLiteral("Meals"));
    EXPECT_EQ(RecordText(record.field2), QStringLiteral("Business"));
    EXPECT_EQ(RecordText(record.description), QStringLiteral("Lunch with client"));
    EXPECT_EQ(record.date.year, 2009);
    EXPECT_EQ(record.date.month, 3);
    EXPECT_EQ(record.date.day, 17);
    EXPECT_EQ(record.receiptLength, 300u);

    // Here the file is still version 1, so both calls have to find the receipt behind 1160 bytes
    // of header and not behind 872.
    EXPECT_EQ(receiptOf(probe.id), receipt);
    std::uint32_t size = 0;
    EXPECT_EQ(GetReceiptImageSize(probe.id, size), S_OK);
    EXPECT_EQ(size, 300u);

    // The first rewrite turns the file into version 2 and keeps the receipt.
    ASSERT_EQ(WriteExpenseRecord(record), S_OK);
    const QByteArray rewritten = ReadFileBytes(pathOf(probe.id));
    EXPECT_EQ(rewritten.size(), 872 + 300);
    EXPECT_EQ(rewritten.left(872), RecordBytes(record));
    EXPECT_EQ(rewritten.mid(872), receipt);
}

TEST_F(RecordFileTest, RewriteKeepsTheReceiptByteForByte)
{
    ExpenseRecord record = MakeRecord(2, QStringLiteral("Cafe"));
    const QByteArray receipt = PatternBytes(5000, 'r');
    ASSERT_EQ(WriteRecordWithImage(record, reinterpret_cast<const std::uint8_t*>(receipt.constData()), 5000), S_OK);

    ExpenseRecord edited = record;
    // The caller's length is made wrong on purpose. The writer takes the receipt from the file on
    // disk, carries it over and puts the true length, 5000, back into the caller's record.
    edited.receiptLength = 0;
    SetRecordText(edited.vendor, QStringLiteral("Cafe Royal"));
    ASSERT_EQ(WriteExpenseRecord(edited), S_OK);
    EXPECT_EQ(edited.receiptLength, 5000u);

    const QByteArray file = ReadFileBytes(pathOf(record.id));
    EXPECT_EQ(file.left(872), RecordBytes(edited));
    EXPECT_EQ(file.mid(872), receipt);
}

TEST_F(RecordFileTest, RecordWithoutReceiptIsItsHeaderAlone)
{
    ExpenseRecord record = MakeRecord(3);
    record.receiptLength = 99; // a stale word is corrected from the file
    ASSERT_EQ(WriteExpenseRecord(record), S_OK);
    EXPECT_EQ(ReadFileBytes(pathOf(record.id)).size(), 872);
    EXPECT_EQ(record.receiptLength, 0u);

    // Both outputs start with values that a failed read must clear. This pointer is no allocation,
    // so it is not given to a MallocBlock.
    std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(1);
    std::uint32_t length = 7;
    EXPECT_EQ(ReadJPEGFromCache(record.id, bytes, length), E_FAIL);
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(length, 0u);
    std::uint32_t size = 1;
    // A missing receipt is no error when only its size is asked for: the answer is S_OK with 0,
    // while reading the image gives E_FAIL.
    EXPECT_EQ(GetReceiptImageSize(record.id, size), S_OK);
    EXPECT_EQ(size, 0u);
}

TEST_F(RecordFileTest, ReplacingTheReceiptWithNothingStripsIt)
{
    ExpenseRecord record = MakeRecord(4);
    const QByteArray receipt = PatternBytes(100, 'x');
    ASSERT_EQ(WriteRecordWithImage(record, reinterpret_cast<const std::uint8_t*>(receipt.constData()), 100), S_OK);
    // A null pointer with length 0 asks for the receipt's removal. The file shrinks to its header,
    // and the length stored in that header goes to 0 with it.
    ASSERT_EQ(ReplaceReceiptImage(record.id, nullptr, 0), S_OK);
    const QByteArray file = ReadFileBytes(pathOf(record.id));
    ASSERT_EQ(file.size(), 872);
    ExpenseRecord stored;
    std::memcpy(&stored, file.constData(), 872);
    EXPECT_EQ(stored.receiptLength, 0u);

    // A stripped record can take a receipt again, and the new one is read back without any byte of
    // the old.
    const QByteArray next = PatternBytes(40, 'n');
    ASSERT_EQ(ReplaceReceiptImage(record.id, reinterpret_cast<const std::uint8_t*>(next.constData()), 40), S_OK);
    EXPECT_EQ(receiptOf(record.id), next);
}

TEST_F(RecordFileTest, AnyDifferenceInTheMagicMeansVersion1)
{
    const ExpenseRecord record = MakeRecord(5);
    for (int byte = 0; byte < 8; ++byte) {
        // With 400 bytes more the file has 1272, enough for a version-1 header of 1160, so its
        // length gives no reason to refuse it.
        QByteArray bytes = RecordBytes(record) + QByteArray(400, 'z');
        // Flips one bit of one magic byte in each round, so a comparison that skips any of the
        // eight fails in that round and the message names the byte.
        bytes[byte] = static_cast<char>(bytes[byte] ^ 0x20);
        WriteFileBytes(pathOf(record.id), bytes);
        // Starts as the wrong answer, so a call that succeeds without setting the version fails
        // the test.
        RecordFormatVersion version = kRecordVersion2;
        ASSERT_EQ(DetectRecordVersion(pathOf(record.id), version), S_OK);
        EXPECT_EQ(version, kRecordVersion1) << "byte " << byte;
    }
}

TEST_F(RecordFileTest, FilesEndingInsideTheirHeaderAreReportedApart)
{
    const ExpenseRecord full = MakeRecord(6, QStringLiteral("Kept"));
    const QByteArray v2 = RecordBytes(full);
    // With an empty receipt this is the header alone, 1160 bytes, so its first 1159 are a header
    // one byte short.
    const QByteArray v1 = Version1File(full.id, {});
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        { "empty file", {} },
        { "seven bytes", v2.left(7) },
        { "magic alone", v2.left(8) },
        { "version 2 one byte short", v2.left(871) },
        { "version 1 one byte short", v1.left(1159) },
    };
    for (const auto& c : cases) {
        WriteFileBytes(pathOf(full.id), c.bytes);
        ExpenseRecord record = ZeroedRecord();
        EXPECT_EQ(ReadExpenseRecord(pathOf(full.id), record), E_RECORD_TRUNCATED) << c.what;
        // A failed read leaves the caller's record as it was, with no part of the header copied
        // in.
        EXPECT_EQ(RecordBytes(record), RecordBytes(ZeroedRecord())) << c.what;
    }
    ExpenseRecord record = ZeroedRecord();
    // A file that is not there gives E_FAIL, so a caller can tell it from one that was cut short.
    EXPECT_EQ(ReadExpenseRecord(root() + QStringLiteral("/absent.xp2"), record), E_FAIL);
}

// The load reads each file by name in the open data folder and stops once it holds a whole
// header; it must give what reading by path gives for every file, whole or cut short, and the
// stamp of the file it read.
TEST_F(RecordFileTest, ReadingInTheOpenFolderGivesWhatReadingByPathGives)
{
    const ExpenseRecord full = MakeRecord(6, QStringLiteral("Kept"));
    const QByteArray v2 = RecordBytes(full);
    const QByteArray v1 = Version1File(full.id, QByteArray(300, 'r'));
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        { "version 2", v2 },
        { "version 2 with a receipt", v2 + QByteArray(5000, 'r') },
        { "version 1 with a receipt", v1 },
        { "version 1 alone", v1.left(1160) },
        { "empty file", {} },
        { "magic alone", v2.left(8) },
        { "version 2 one byte short", v2.left(871) },
        { "version 1 one byte short", v1.left(1159) },
    };
    const QString path = pathOf(full.id);
    const QString folderPath = path.left(path.lastIndexOf(u'/'));
    // O_DIRECTORY makes the open fail if the path is no folder. The descriptor then stands for the
    // folder, and the reads below need only the file's name.
    const int folder = ::open(QFile::encodeName(folderPath).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    const QByteArray name = QFile::encodeName(path.mid(path.lastIndexOf(u'/') + 1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(path, c.bytes);
        ExpenseRecord byPath = ZeroedRecord();
        // The read by path sets the expected result, failures included, so each case asks for
        // equal behaviour and not for a code written down here.
        const HRESULT expected = ReadExpenseRecord(path, byPath);
        ExpenseRecord inFolder = ZeroedRecord();
        RecordFileStamp stamp;
        EXPECT_EQ(ReadExpenseRecordAt(folder, name.constData(), inFolder, &stamp), expected);
        EXPECT_EQ(RecordBytes(inFolder), RecordBytes(byPath));
        RecordFileStamp expectedStamp;
        ASSERT_EQ(StampRecordFile(path, expectedStamp), S_OK);
        // The stamp is compared for the cut-short files too, so it has to be filled in even when
        // the read itself fails.
        EXPECT_TRUE(stamp.sameFileAs(expectedStamp));
        // The stamp may be left out with a null pointer, and this must change neither the result
        // nor the record.
        ExpenseRecord unstamped = ZeroedRecord();
        EXPECT_EQ(ReadExpenseRecordAt(folder, name.constData(), unstamped, nullptr), expected);
        EXPECT_EQ(RecordBytes(unstamped), RecordBytes(byPath));
    }
    ExpenseRecord record = ZeroedRecord();
    RecordFileStamp stamp;
    EXPECT_EQ(ReadExpenseRecordAt(folder, "absent.xp2", record, &stamp), E_FAIL);
    ::close(folder);
}

// Lowers the file-size limit of the process so that writes past `bytes` fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // By default the system ends a process that writes past its limit with SIGXFSZ. With the
        // signal ignored, the write call returns an error that the code under test can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved {};
};

TEST_F(RecordFileTest, AWriteThatFailsPartWayLeavesThePreviousFileIntact)
{
    ExpenseRecord record = MakeRecord(7, QStringLiteral("Before"));
    const QByteArray receipt = PatternBytes(3000, 'a');
    ASSERT_EQ(WriteRecordWithImage(record, reinterpret_cast<const std::uint8_t*>(receipt.constData()), 3000), S_OK);
    const QByteArray before = ReadFileBytes(pathOf(record.id));

    ExpenseRecord changed = record;
    SetRecordText(changed.vendor, QStringLiteral("After"));
    const QByteArray larger = PatternBytes(4000, 'b');
    const auto* largerBytes = reinterpret_cast<const std::uint8_t*>(larger.constData());
    const int total = 872 + 4000;
    // Limits run from 0 to 4850 in steps of 97, all below the 4872 bytes of the larger file, so
    // the cut falls in the header in some rounds and in the receipt in others.
    for (int limit = 0; limit < total; limit += 97) {
        // The results are kept and checked after the block ends, because the limit holds for the
        // whole process and would also hit a test report written to a file.
        HRESULT writes[3];
        {
            const FileSizeLimit full(static_cast<rlim_t>(limit));
            // Each write gets its own copy, since the writers may correct the receipt length in
            // the record they are given.
            ExpenseRecord a = changed, b = changed;
            writes[0] = WriteExpenseRecord(a);
            writes[1] = ReplaceReceiptImage(record.id, largerBytes, 4000);
            writes[2] = WriteRecordWithImage(b, largerBytes, 4000);
        }
        EXPECT_EQ(writes[1], E_FAIL) << "limit " << limit;
        EXPECT_EQ(writes[2], E_FAIL) << "limit " << limit;
        // A plain rewrite carries the old 3000-byte receipt and needs 3872 bytes. It must fail up
        // to limit 3783; from 3880 on it fits and may replace the file, so the old bytes are no
        // longer expected.
        if (limit < 872 + 3000) {
            EXPECT_EQ(writes[0], E_FAIL) << "limit " << limit;
            ASSERT_EQ(ReadFileBytes(pathOf(record.id)), before) << "limit " << limit;
        }
    }
    // No temporary file is left behind beside the record.
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // With the limit lifted the same write succeeds, so the failures above came from the limit and
    // not from the arguments.
    ASSERT_EQ(WriteRecordWithImage(changed, largerBytes, 4000), S_OK);
    EXPECT_EQ(ReadFileBytes(pathOf(record.id)).mid(872), larger);
}

// A receipt longer than any that can be added means the file is damaged: it is not read
// (which would take its length in memory at every export), not carried into a rewrite, and a
// new receipt mends the file. The files are sparse, so no test writes their length.
TEST_F(RecordFileTest, AReceiptLongerThanTheLimitReadsAsDamaged)
{
    const struct {
        const char* what;
        bool version1;
        qint64 receipt;
        bool damaged;
    } cases[] = {
        { "at the limit", false, qint64(kMaxStoredReceiptBytes), false },
        { "one byte over", false, qint64(kMaxStoredReceiptBytes) + 1, true },
        { "2 GiB", false, qint64(2) << 30, true },
        { "version 1, one byte over", true, qint64(kMaxStoredReceiptBytes) + 1, true },
    };
    // Raised before use, so the cases get ids 21 to 24 and none meets a file left by another.
    std::uint32_t n = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ExpenseId id = test::IdNumber(++n);
        const QString path = pathOf(id);
        ExpenseRecord record = MakeRecord(n, QStringLiteral("Sparse"));
        WriteFileBytes(path, c.version1 ? Version1File(id, {}) : RecordBytes(record));
        const qint64 header = c.version1 ? kVersion1HeaderSize : kRecordHeaderSize;
        QFile file(path);
        // Lengthens the file without touching its header, which still states a receipt of 0 bytes.
        // The lengths expected below therefore show that the receipt is measured from the file's
        // size.
        ASSERT_TRUE(file.resize(header + c.receipt));

        std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(&n);
        std::uint32_t length = 1;
        const HRESULT read = ReadJPEGFromCache(id, bytes, length);
        // Owns whatever the read handed out. After a failure the pointer must be null, and it must
        // no longer be the address of n set above.
        const MallocBlock owned(bytes);
        std::uint32_t size = 0;
        const HRESULT sized = GetReceiptImageSize(id, size);
        ExpenseRecord rewritten = record;
        const HRESULT rewrite = WriteExpenseRecord(rewritten);
        if (!c.damaged) {
            EXPECT_EQ(read, S_OK);
            EXPECT_EQ(length, std::uint32_t(c.receipt));
            EXPECT_EQ(sized, S_OK);
            EXPECT_EQ(size, std::uint32_t(c.receipt));
            EXPECT_EQ(rewrite, S_OK);
            // The file at the limit is sound and needs no mending, so the checks below are for
            // damaged files alone.
            continue;
        }
        EXPECT_EQ(read, E_RECORD_DAMAGED);
        EXPECT_EQ(bytes, nullptr);
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(sized, E_RECORD_DAMAGED);
        // The rewrite reports plain E_FAIL, where the two reading calls give E_RECORD_DAMAGED.
        EXPECT_EQ(rewrite, E_FAIL);
        EXPECT_EQ(QFileInfo(path).size(), header + c.receipt) << "a rewrite leaves the file as it was";

        const QByteArray receipt = PatternBytes(500, 'r');
        // Replacing works where rewriting fails because the old receipt is not needed: the header
        // is kept and the new 500 bytes follow it. This covers the version-1 file as well.
        ASSERT_EQ(ReplaceReceiptImage(id, reinterpret_cast<const std::uint8_t*>(receipt.constData()), 500), S_OK);
        EXPECT_EQ(receiptOf(id), receipt);
    }
}

TEST_F(RecordFileTest, AReceiptLongerThanTheLimitIsNeverWritten)
{
    ExpenseRecord record = MakeRecord(30);
    // The record is stored first, so the refusals below cannot come from a missing file and there
    // are bytes to compare afterwards.
    ASSERT_EQ(WriteExpenseRecord(record), S_OK);
    const QByteArray before = ReadFileBytes(pathOf(record.id));
    // The length alone is refused; the bytes are never touched.
    const std::uint8_t byte = 0xFF;
    EXPECT_EQ(ReplaceReceiptImage(record.id, &byte, kMaxStoredReceiptBytes + 1), E_INVALIDARG);
    EXPECT_EQ(WriteRecordWithImage(record, &byte, kMaxStoredReceiptBytes + 1), E_INVALIDARG);
    EXPECT_EQ(ReadFileBytes(pathOf(record.id)), before);
}

} // namespace
} // namespace fdx
