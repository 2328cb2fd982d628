/*
 * Feeds damaged backup archives to RestoreBackup one at a time and checks that each is refused
 * without side effects. The small helpers build entries that are wrong in a chosen way, and a
 * table pairs a case name with a function that makes the archive's bytes. The parameterised test
 * at the end writes those bytes to a file, restores from it, and compares the files on disk, the
 * prompt and the expense list with what was there before. Cases patch end records by distance from
 * the end of the archive, so they depend on the layout that the archive builders produce.
 */
#include "backup/BackupEntries.h"
#include "backup/RestoreBackup.h"
#include "backup/tests/ArchiveBytes.h"
#include "backup/tests/BackupTestEnvironment.h"
#include "core/ExpenseList.h"
#include "tests/fixtures/RecordBuilders.h"

#include <functional>
#include <ostream>

namespace fdx::test {

namespace {

// Number 5 stands apart from entries 1 to 3 used elsewhere in the table, so a named entry can sit
// beside RecordEntry(1) without repeating its record.
LocalEntry Named(const QByteArray& name)
{
    LocalEntry entry = RecordEntry(5);
    entry.name = name;
    return entry;
}

// The change runs on a finished entry, so a field it sets, such as sizeField or nameLengthField,
// can contradict the data or name that the entry really holds.
template <typename Change>
LocalEntry Changed(Change change)
{
    LocalEntry entry = RecordEntry(1);
    change(entry);
    return entry;
}

// Expense 1's entry holding its record after `change`, with `receipt` behind it.
template <typename Change>
LocalEntry WithRecord(Change change, const QByteArray& receipt = {})
{
    // The record and the entry are both built from number 1, so file name and contents belong
    // together and the change is what makes the entry wrong.
    ExpenseRecord record = MakeRecord(1, QStringLiteral("Archived"));
    change(record);
    LocalEntry entry = RecordEntry(1);
    entry.data = RecordBytes(record) + receipt;
    return entry;
}

// Keeps expense 1's valid file name and swaps in the given bytes whole. With empty data it gives a
// record file of no length.
LocalEntry Version1Entry(const QByteArray& data)
{
    LocalEntry entry = RecordEntry(1);
    entry.data = data;
    return entry;
}

// The archive is a function, so its bytes are built when the test runs and not while the static
// table is initialised. The name becomes part of the test's name, so it must be unique in the
// table and made of characters GoogleTest accepts there. A case that leaves out the third value
// expects E_INVALID_BACKUP.
struct MalformedCase {
    const char* name;
    std::function<QByteArray()> archive;
    HRESULT expected = E_INVALID_BACKUP;
};

// GoogleTest finds this overload by the type's namespace and prints the case name. Without it, a
// failure would show the raw bytes of the struct.
void PrintTo(const MalformedCase& c, std::ostream* out)
{
    *out << c.name;
}

// Several groups go in pairs one step to either side of the right value, which pins down the exact
// limit. For the sums below, an entry of expense 1 takes 30 bytes of local header, 42 of name and
// 872 of data, 944 together, and its directory record takes 46 + 42 = 88.
const MalformedCase kCases[] = {
    { "EmptyFile", [] { return QByteArray(); } },
    { "ShorterThanAnEndRecord", [] { return ArchiveOf({}).left(21); } },
    { "Garbage", [] { return PatternBytes(4096, 'g'); } },
    { "GarbageBeforeAnEndRecord", [] { return PatternBytes(4096, 'g') + ArchiveOf({}, 1); } },
    { "CommentAfterTheEndRecord", [] { return ArchiveOf({ RecordEntry(1) }, {}, "note"); } },
    { "CutShortByOneByte",
        [] {
            // One byte less at the end leaves the end record incomplete, although both entries and
            // the directory are still whole.
            return ArchiveOf({ RecordEntry(1), RecordEntry(2) }).chopped(1);
        } },
    { "CutShortInsideTheData",
        [] {
            // Two entries take 1888 bytes, their directory 176 and the end record 22, so 2086 in
            // total. Without the last 500 the file stops at 1586, inside the second entry's data,
            // which runs from 1016 to 1888.
            return ArchiveOf({ RecordEntry(1), RecordEntry(2) }).chopped(500);
        } },
    { "CountBeyondWhatTheFileCanHold", [] { return ArchiveOf({ RecordEntry(1) }, 40); } },
    { "CountOfTheMostEntriesPossible", [] { return ArchiveOf({ RecordEntry(1) }, 0xFFFF); } },
    { "CountAboveTheEntriesPresent", [] { return ArchiveOf({ RecordEntry(1) }, 2); } },
    // The directory must add up: every entry counted, and nothing between the entries and the
    // central directory, or between that and the end record.
    { "CountBelowTheEntriesPresent",
        [] {
            // The count covers the first entry only, so a reader that trusted it would restore one
            // expense and silently drop the other.
            return ArchiveOf({ RecordEntry(1), RecordEntry(2) }, 1);
        } },
    { "CountOfNone", [] { return ArchiveOf({ RecordEntry(1) }, 0); } },
    { "DiskCountBelowTheTotal",
        [] {
            const QByteArray archive = ArchiveOf({ RecordEntry(1), RecordEntry(2) });
            // The field 14 bytes before the end is the number of entries on this disk. It becomes
            // 1 while the total beside it stays 2.
            return With16(archive, archive.size() - 14, 1);
        } },
    { "DirectoryOffsetOneBytePastTheEntries",
        [] {
            const QByteArray archive = ArchiveOf({ RecordEntry(1) });
            // The directory really begins at 944, and the field 6 bytes before the end now says
            // 945. The next case says 943.
            return With32(archive, archive.size() - 6, std::uint32_t(RecordEntry(1).data.size() + 30 + 42 + 1));
        } },
    { "DirectoryOffsetOneByteShortOfTheEntries",
        [] {
            const QByteArray archive = ArchiveOf({ RecordEntry(1) });
            return With32(archive, archive.size() - 6, std::uint32_t(RecordEntry(1).data.size() + 30 + 42 - 1));
        } },
    { "DirectorySizeShortOfTheEndRecord",
        [] {
            const QByteArray archive = ArchiveOf({ RecordEntry(1) });
            // The directory takes 88 bytes and the field says 87, which leaves one unexplained
            // byte before the end record.
            return With32(archive, archive.size() - 10, 46 + 42 - 1);
        } },
    { "DirectoryOffsetAndSizePastTheEnd",
        [] {
            const QByteArray archive = ArchiveOf({ RecordEntry(1) });
            // Both values are far past the end, and their sum wraps in 32 bits to 0xFFFFFFE0. The
            // bounds check has to hold without relying on a 32-bit sum.
            return With32(With32(archive, archive.size() - 10, 0xFFFFFFF0u), archive.size() - 6, 0xFFFFFFF0u);
        } },
    { "BytesBetweenTheEntriesAndTheDirectory",
        [] {
            QByteArray archive = ArchiveOf({ RecordEntry(1) });
            // The eight bytes go in at 944 and the offset is then moved to 952, so the end record
            // agrees with where the directory lies. What remains wrong is that the entries stop
            // eight bytes before it. The size is read again after the insertion, so the patch
            // still reaches the offset field.
            const qsizetype directory = 30 + 42 + RecordEntry(1).data.size();
            archive.insert(directory, QByteArray(8, '\0'));
            return With32(archive, archive.size() - 6, std::uint32_t(directory + 8));
        } },
    { "HugeCompressedSize", [] { return ArchiveOf({ Changed([](LocalEntry& e) { e.sizeField = 0xFFFFFFF0u; }) }); } },
    { "CompressedSizeOneBytePastTheEntries",
        [] { return ArchiveOf({ Changed([](LocalEntry& e) { e.sizeField = std::uint32_t(e.data.size() + 1); }) }); } },
    { "NameLengthPastTheEntries", [] { return ArchiveOf({ Changed([](LocalEntry& e) { e.nameLengthField = 2000; }) }); } },
    { "NameOf260Bytes", [] { return ArchiveOf({ Named(QByteArray(256, 'n') + ".xp2") }); } },
    { "WrongLocalSignature", [] { return ArchiveOf({ Changed([](LocalEntry& e) { e.signature = 0x08074B50; }) }); } },
    { "DeflatedEntry", [] { return ArchiveOf({ Changed([](LocalEntry& e) { e.method = 8; }) }); } },
    { "ExtraField", [] { return ArchiveOf({ Changed([](LocalEntry& e) { e.extra = QByteArray("UT\x05\x00\x01zzzz", 9); }) }); } },
    { "NameGoingUp", [] { return ArchiveOf({ Named("../escape.xp2") }); } },
    { "NameInASubfolder", [] { return ArchiveOf({ Named("sub/entry.xp2") }); } },
    { "AbsoluteName", [] { return ArchiveOf({ Named("/tmp/absolute.xp2") }); } },
    { "NameWithBackslash", [] { return ArchiveOf({ Named("..\\escape.xp2") }); } },
    { "NameWithDrive", [] { return ArchiveOf({ Named("C:entry.xp2") }); } },
    { "NameDot", [] { return ArchiveOf({ Named(".") }); } },
    { "NameDotDot", [] { return ArchiveOf({ Named("..") }); } },
    { "EmptyName", [] { return ArchiveOf({ Named("") }); } },
    { "NameWithNul", [] { return ArchiveOf({ Named(QByteArray("entry\0.xp2", 10)) }); } },
    { "UnsafeNameAfterAGoodEntry",
        [] {
            // The good entry comes first, so names have to be checked for the whole archive before
            // the first file is written. Otherwise expense 1 would already be in the data folder
            // when the second name is refused.
            return ArchiveOf({ RecordEntry(1), Named("../escape.xp2") });
        } },
    { "LongName",
        [] {
            // At 250 bytes the name is shorter than in NameOf260Bytes, but it still isn't a record
            // file's name.
            return ArchiveOf({ RecordEntry(1), Named(QByteArray(250, 'n')) });
        } },
    // Only record files go into the data folder.
    { "RecordExtensionWithoutGuid", [] { return ArchiveOf({ Named("note.xp2") }); } },
    { "Script",
        [] {
            // The name has no path in it at all, so checking for folders alone would let it
            // through.
            return ArchiveOf({ RecordEntry(1), Named("evil.sh") });
        } },
    { "SettingsDatabase", [] { return ArchiveOf({ Named("registry.sqlite3") }); } },
    { "GuidWithoutBraces", [] { return ArchiveOf({ Named("00000005-1234-5678-A0A1-A2A3A4A5A6A7.xp2") }); } },
    { "GuidWithoutHyphens", [] { return ArchiveOf({ Named("{00000005-12345678-A0A1-A2A3A4A5A6A7-}.xp2") }); } },
    { "GuidWithALetterPastF", [] { return ArchiveOf({ Named("{0000000G-1234-5678-A0A1-A2A3A4A5A6A7}.xp2") }); } },
    { "GuidOneDigitShort", [] { return ArchiveOf({ Named("{0000005-1234-5678-A0A1-A2A3A4A5A6A7}.xp2") }); } },
    { "GuidInASubfolder", [] { return ArchiveOf({ Named("x/{00000005-1234-5678-A0A1-A2A3A4A5A6A7}.xp2") }); } },
    { "OtherExtension", [] { return ArchiveOf({ Named("{00000005-1234-5678-A0A1-A2A3A4A5A6A7}.xp3") }); } },
    { "NoExtension", [] { return ArchiveOf({ Named("{00000005-1234-5678-A0A1-A2A3A4A5A6A7}") }); } },
    { "ExtensionAfterTheRecordExtension", [] { return ArchiveOf({ Named("{00000005-1234-5678-A0A1-A2A3A4A5A6A7}.xp2.sh") }); } },
    // ZIP64 end records that do not add up either.
    { "Zip64CountBelowTheEntries",
        [] {
            const QByteArray archive = Zip64ArchiveOf({ RecordEntry(1), RecordEntry(2) });
            // Bytes 24 and 32 of the ZIP64 end record hold the count for this disk and the total.
            // Both are set to 1, so they agree with each other and only the two entries present
            // contradict them.
            return With64(
                With64(archive, archive.size() - kFromEndToZip64Record + 24, 1), archive.size() - kFromEndToZip64Record + 32, 1);
        } },
    { "Zip64CountAboveTheEntries",
        [] {
            const QByteArray archive = Zip64ArchiveOf({ RecordEntry(1), RecordEntry(2) });
            // Both counts say 3, one more than the archive holds, so reading on for a third entry
            // would run into the end records.
            return With64(
                With64(archive, archive.size() - kFromEndToZip64Record + 24, 3), archive.size() - kFromEndToZip64Record + 32, 3);
        } },
    { "Zip64CountBeyondAnyMemory",
        [] {
            const QByteArray archive = Zip64ArchiveOf({ RecordEntry(1) });
            // A count of 2 to the power of 62 must be turned down before any memory is reserved
            // for it or it is multiplied by a record size, which would overflow 64 bits.
            return With64(With64(archive, archive.size() - kFromEndToZip64Record + 24, 1ull << 62),
                archive.size() - kFromEndToZip64Record + 32, 1ull << 62);
        } },
    { "Zip64DiskCountBelowTheTotal",
        [] {
            const QByteArray archive = Zip64ArchiveOf({ RecordEntry(1), RecordEntry(2) });
            // Only the count for this disk changes. The total stays at the correct 2, so a check
            // of the total alone would pass.
            return With64(archive, archive.size() - kFromEndToZip64Record + 24, 1);
        } },
    { "Zip64DirectorySizeOneShort",
        [] {
            const QByteArray archive = Zip64ArchiveOf({ RecordEntry(1) });
            return With64(archive, archive.size() - kFromEndToZip64Record + 40, 46 + 42 - 1);
        } },
    { "Zip64DirectoryOffsetOneShort",
        [] {
            const QByteArray archive = Zip64ArchiveOf({ RecordEntry(1) });
            // The entry ends at 30 + 42 + 872 = 944, and the record now says 943.
            return With64(archive, archive.size() - kFromEndToZip64Record + 48, 30 + 42 + 872 - 1);
        } },
    { "Zip64DirectoryOffsetPastTheEnd",
        [] {
            const QByteArray archive = Zip64ArchiveOf({ RecordEntry(1) });
            // The offset is 2^64 - 11 and the size 11, so their 64-bit sum wraps to exactly 0. A
            // check that adds them first and compares afterwards would find the directory inside
            // the file.
            return With64(With64(archive, archive.size() - kFromEndToZip64Record + 48, ~0ull - 10),
                archive.size() - kFromEndToZip64Record + 40, 11);
        } },
    { "Zip64RecordSizeOneOver",
        [] {
            const QByteArray archive = Zip64ArchiveOf({ RecordEntry(1) });
            // This size leaves out the record's first 12 bytes, the signature and the size field
            // itself. For the 56-byte record the right value is 44.
            return With64(archive, archive.size() - kFromEndToZip64Record + 4, 45);
        } },
    { "Zip64RecordSignatureWrong",
        [] {
            const QByteArray archive = Zip64ArchiveOf({ RecordEntry(1) });
            return With32(archive, archive.size() - kFromEndToZip64Record, 0x06054B50);
        } },
    { "LocatorPointingIntoTheRecord",
        [] {
            const QByteArray archive = Zip64ArchiveOf({ RecordEntry(1) });
            // Eight bytes into the record there is no signature to find, so the locator has to
            // point at the record's first byte exactly.
            return With64(
                archive, archive.size() - kFromEndToLocator + 8, std::uint64_t(archive.size() - kFromEndToZip64Record + 8));
        } },
    { "LocatorPointingBeforeTheRecord",
        [] {
            const QByteArray archive = Zip64ArchiveOf({ RecordEntry(1) });
            return With64(
                archive, archive.size() - kFromEndToLocator + 8, std::uint64_t(archive.size() - kFromEndToZip64Record - 8));
        } },
    { "LocatorPointingPastTheEnd",
        [] {
            const QByteArray archive = Zip64ArchiveOf({ RecordEntry(1) });
            // The largest 64-bit value makes any addition to it wrap, so the position must be
            // compared with the file's size before anything is added.
            return With64(archive, archive.size() - kFromEndToLocator + 8, ~0ull);
        } },
    { "ClassicCountDisagreeingWithZip64",
        [] {
            const QByteArray archive = Zip64ArchiveOf({ RecordEntry(1), RecordEntry(2) });
            // A classic field may either defer to the ZIP64 record or repeat its value. Here both
            // classic counts say 1 while the ZIP64 record says 2, which is neither.
            return With16(
                With16(archive, archive.size() - kFromEndToEndRecord + 8, 1), archive.size() - kFromEndToEndRecord + 10, 1);
        } },
    { "ClassicOffsetDisagreeingWithZip64",
        [] {
            const QByteArray archive = Zip64ArchiveOf({ RecordEntry(1) });
            return With32(archive, archive.size() - kFromEndToEndRecord + 16, 0);
        } },
    // The sizes of a ZIP64 local header.
    { "Zip64SizeWithoutItsExtraField",
        [] {
            LocalEntry entry = RecordEntry(1);
            // The value that sends the reader to a ZIP64 extra field is present, but the entry has
            // no such field to look in.
            entry.sizeField = 0xFFFFFFFF;
            return ArchiveOf({ entry });
        } },
    { "Zip64ExtraFieldWithOneSizeOfTwo",
        [] {
            LocalEntry entry = RecordEntry(1);
            entry.sizeField = 0xFFFFFFFF;
            entry.uncompressedSizeField = 0xFFFFFFFF;
            // The field declares 8 bytes and holds one size, 0x368 or 872, while both header sizes
            // say that theirs is to be found there. fromHex skips the blanks.
            entry.extra = QByteArray::fromHex("0100 0800 6803000000000000");
            return ArchiveOf({ entry });
        } },
    { "Zip64ExtraFieldTwice",
        [] {
            LocalEntry entry = RecordEntry(1);
            entry.zip64Sizes = true;
            // This is a second ZIP64 field, empty, beside the one that zip64Sizes asks for.
            entry.extra = QByteArray::fromHex("0100 0000");
            return ArchiveOf({ entry });
        } },
    { "Zip64ExtraFieldBesideAnother",
        [] {
            LocalEntry entry = RecordEntry(1);
            entry.zip64Sizes = true;
            // The length is given because the literal contains a zero byte. The field is well
            // formed, with 5 bytes declared and 5 following, so it is refused for being there and
            // not for its shape.
            entry.extra = QByteArray("UT\x05\x00\x01zzzz", 9);
            return ArchiveOf({ entry });
        } },
    { "Zip64ExtraFieldLongerThanTheExtraField",
        [] {
            LocalEntry entry = RecordEntry(1);
            entry.sizeField = 0xFFFFFFFF;
            entry.uncompressedSizeField = 0xFFFFFFFF;
            // The field declares 0x18, or 24, bytes but only 16 follow, so reading by the declared
            // length would run into the entry's data.
            entry.extra = QByteArray::fromHex("0100 1800 6803000000000000 6803000000000000");
            return ArchiveOf({ entry });
        } },
    { "Zip64SizePastTheDirectory",
        [] {
            LocalEntry entry = RecordEntry(1);
            entry.zip64Sizes = true;
            // The low 32 bits of this size are zero, so code that cut it to 32 bits would see an
            // empty entry and not one of 4 GiB.
            entry.sizeField = 0x100000000ull;
            return Zip64ArchiveOf({ entry });
        } },
    { "Zip64SizeOneBytePastTheEntry",
        [] {
            LocalEntry entry = RecordEntry(1);
            entry.zip64Sizes = true;
            // The data are 872 bytes long, so this size takes in the first byte of what follows
            // the entry.
            entry.sizeField = 873;
            return Zip64ArchiveOf({ entry });
        } },
    // Data that are not what their CRC says.
    { "CrcOfOtherData",
        [] {
            LocalEntry entry = WithCrc(RecordEntry(1));
            // The CRC is computed before the data are exchanged and so still describes expense 1.
            // The new data are a valid record, which leaves the CRC as the thing that gives the
            // mismatch away.
            entry.data = RecordEntry(2).data;
            return ArchiveOf({ entry });
        } },
    { "CrcOneOff",
        [] {
            LocalEntry entry = WithCrc(RecordEntry(2));
            // One flipped bit in the middle entry is enough. Its neighbours carry correct CRCs, so
            // checking only the first or the last entry would miss it.
            entry.crc32 ^= 1;
            return ArchiveOf({ WithCrc(RecordEntry(1)), entry, WithCrc(RecordEntry(3)) });
        } },
    // Every entry must load as an expense, whatever its place in the archive.
    { "EmptyRecord", [] { return ArchiveOf({ Version1Entry({}) }); } },
    { "HeaderOneByteShort", [] { return ArchiveOf({ Changed([](LocalEntry& e) { e.data.chop(1); }) }); } },
    { "MagicAlone", [] { return ArchiveOf({ Changed([](LocalEntry& e) { e.data.truncate(8); }) }); } },
    { "Version1HeaderOneByteShort", [] { return ArchiveOf({ Version1Entry(Version1RecordBytes(1, 2009, 4, 30).chopped(1)) }); } },
    { "HeaderSizeOfTheOlderHeader", [] { return ArchiveOf({ WithRecord([](ExpenseRecord& r) { r.headerSize = 1160; }) }); } },
    { "HeaderSizeZero", [] { return ArchiveOf({ WithRecord([](ExpenseRecord& r) { r.headerSize = 0; }) }); } },
    { "MonthThirteen", [] { return ArchiveOf({ WithRecord([](ExpenseRecord& r) { r.date.month = 13; }) }); } },
    { "FebruaryThirtieth",
        [] {
            return ArchiveOf({ WithRecord([](ExpenseRecord& r) {
                // Day 30 lies within 1 to 31 and month 2 within 1 to 12, so the day has to be
                // checked against its month.
                r.date.month = 2;
                r.date.day = 30;
            }) });
        } },
    { "DayZero", [] { return ArchiveOf({ WithRecord([](ExpenseRecord& r) { r.date.day = 0; }) }); } },
    { "YearZero", [] { return ArchiveOf({ WithRecord([](ExpenseRecord& r) { r.date.year = 0; }) }); } },
    { "Version1MonthZero", [] { return ArchiveOf({ Version1Entry(Version1RecordBytes(1, 2009, 0, 30)) }); } },
    // A damaged magic makes the file an older record, whose date then lies in the receipt.
    { "DamagedMagic",
        [] { return ArchiveOf({ WithRecord([](ExpenseRecord& r) { r.magic[5] = 2; }, QByteArray(2000, '\0')) }); } },
    { "BadRecordAfterGoodOnes",
        [] {
            // The two good records come first and must not be written before the third has been
            // examined.
            return ArchiveOf({ RecordEntry(2), RecordEntry(3), WithRecord([](ExpenseRecord& r) { r.date.month = 0; }) });
        } },
    { "BlankAfterTheName", [] { return ArchiveOf({ Named("{00000005-1234-5678-A0A1-A2A3A4A5A6A7}.xp2 ") }); } },
};

// Whatever is wrong with the archive, the restore fails with the message before it writes
// anything anywhere, and the expenses already there stay as they were.
class MalformedArchiveTest : public BackupTestEnvironment, public ::testing::WithParamInterface<MalformedCase> { };

// Expense 9 occurs in no archive of the table, so a restore has no duplicates to ask about and the
// one prompt must be the failure message.
TEST_P(MalformedArchiveTest, FailsAndWritesNothing)
{
    writeRecord(9, QStringLiteral("Existing"));
    ExpenseCollection collection;
    ASSERT_EQ(collection.LoadAllRecords(), S_OK);
    ExpenseList list(collection);
    ASSERT_EQ(list.RebuildList(), S_OK);
    const QString archive = documentsFolder() + QStringLiteral("/malformed.fdx");
    WriteFileBytes(archive, GetParam().archive());
    // The snapshot is taken once the archive is in place, so any difference afterwards comes from
    // the restore.
    const QMap<QString, QByteArray> before = FilesUnder(root());

    EXPECT_EQ(RestoreBackup(archive, list), GetParam().expected);
    EXPECT_EQ(FilesUnder(root()), before);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_FALSE(prompt.shown()[0].question);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("Unable to restore backup file."));
    // These are assertions and not expectations where the next line reads an element, since going
    // on with an empty list would read past its end.
    ASSERT_EQ(list.count(), 1u);
    EXPECT_EQ(RecordText(list.entry(0)->vendor), QStringLiteral("Existing"));
}

// Uses the case name as the test's suffix, so a single case can be picked with a filter; the
// default would be its index in the table.
INSTANTIATE_TEST_SUITE_P(Archives, MalformedArchiveTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<MalformedCase>& named) { return std::string(named.param.name); });

} // namespace

} // namespace fdx::test
