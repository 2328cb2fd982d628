/*
 * Checks typed reads and writes of settings against the raw values below them, which Stored and
 * Store reach without the typed functions. A read of a missing setting returns its default and
 * stores it; unsuitable values are either refused and kept or replaced by the default, depending
 * on what is wrong with them. The last test runs the same reads on a disk that cannot take the
 * defaults.
 */
#include "settings/SettingsStore.h"

#include "settings/tests/SettingsTestSupport.h"
#include "tests/fixtures/ScratchMount.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QDir>

namespace fdx {
namespace {

using test::NumberBytes;
using test::Store;
using test::Stored;
using test::TextBytes;

class SettingsStoreTest : public test::TempEnvironment { };

TEST_F(SettingsStoreTest, NumberDefaultsAreReadAndStored)
{
    const struct {
        SettingId id;
        const char16_t* name;
        std::uint32_t value;
    } cases[] = {
        { SettingId::FilterCriteriaDefault, u"FilterCriteriaDefault", 4 },
        { SettingId::SortCriteriaDefault, u"SortCriteriaDefault", 2 },
        { SettingId::SortCriteriaAscending, u"SortCriteriaAscending", 1 },
        { SettingId::ReceiptSource, u"ReceiptSource", 1 },
        { SettingId::ReceiptRotation, u"ReceiptRotation", 0 },
        { SettingId::XLSXSummaryShowEmailAddress, u"XLSXSummaryShowEmailAddress", 1 },
        { SettingId::XLSXSummaryShowEmployeeID, u"XLSXSummaryShowEmployeeID", 0 },
        { SettingId::XLSXSummaryShowReceipts, u"XLSXSummaryShowReceipts", 1 },
        { SettingId::PDFSummaryShowPhone, u"PDFSummaryShowPhone", 0 },
        { SettingId::CamInfoShown, u"CamInfoShown", 0 },
    };
    for (const auto& c : cases) {
        // 99 is no default in the table, so a read that leaves its output alone fails the next
        // check. The raw value is looked at after the read because the read is what creates it.
        std::uint32_t value = 99;
        ASSERT_EQ(ReadNumber(c.id, value), S_OK);
        EXPECT_EQ(value, c.value);
        const auto stored = Stored(c.name);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->type, REG_DWORD);
        EXPECT_EQ(stored->bytes, NumberBytes(c.value));
    }
}

TEST_F(SettingsStoreTest, TextDefaultsAreReadAndStored)
{
    // The file name defaults depend on the documents folder of the test environment, so their
    // expected texts are built at run time.
    const QString docs = documentsFolder();
    const struct {
        SettingId id;
        const char16_t* name;
        QString value;
    } cases[] = {
        { SettingId::ReportTitle, u"ReportTitle", QStringLiteral("Expense Statement") },
        { SettingId::CompanyAddress, u"CompanyAddress", QStringLiteral("123 Main Street\r\nChicago, IL  60611") },
        { SettingId::Name, u"Name", QStringLiteral("(no name configured)") },
        { SettingId::EmailBody, u"EmailBody",
            QStringLiteral("Please see the expense report that I have attached to this message.  Thanks!") },
        { SettingId::ExpenseField2Name, u"ExpenseField2Name", QStringLiteral("Type") },
        { SettingId::RecentForeignCurrency, u"RecentForeignCurrency", QStringLiteral("GBP") },
        { SettingId::PDFOutputFilename, u"PDFOutputFilename", docs + QStringLiteral("/Expenses.PDF") },
        { SettingId::XLSXExportChartPathAndFilename, u"XLSXExportChartPathAndFilename",
            docs + QStringLiteral("/ExpenseChart.XLSX") },
        { SettingId::XLSXExportDataPathAndFilename, u"XLSXExportDataPathAndFilename",
            docs + QStringLiteral("/ExpenseData.XLSX") },
        { SettingId::LogoFilename, u"LogoFilename", docs + QStringLiteral("/MyLogo.JPG") },
    };
    for (const auto& c : cases) {
        QString value;
        ASSERT_EQ(ReadText(c.id, value), S_OK);
        EXPECT_EQ(value, c.value);
        const auto stored = Stored(c.name);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->type, REG_SZ);
        EXPECT_EQ(stored->bytes, TextBytes(c.value)) << "stored with its terminator";
    }
}

TEST_F(SettingsStoreTest, AnEmptyTextReadsAsItsDefaultAndIsReplaced)
{
    // An empty text is a stored value, yet the read treats it like a missing one and writes the
    // default over it. A user therefore cannot keep the company name blank.
    ASSERT_EQ(WriteText(SettingId::CompanyName, u""), S_OK);
    QString value;
    ASSERT_EQ(ReadText(SettingId::CompanyName, value), S_OK);
    EXPECT_EQ(value, QStringLiteral("My Company Name"));
    EXPECT_EQ(Stored(u"CompanyName")->bytes, TextBytes(QStringLiteral("My Company Name")));
}

TEST_F(SettingsStoreTest, ATextWithoutDefaultFailsAndCreatesNothing)
{
    QString value;
    EXPECT_EQ(ReadText(SettingId::EmailAccount, value), E_FAIL);
    // With no default to fall back on, the failed read must not leave an empty value behind. Once
    // a text is written, the same setting reads normally.
    EXPECT_FALSE(Stored(u"EmailAccount").has_value());
    ASSERT_EQ(WriteText(SettingId::EmailAccount, u"work"), S_OK);
    ASSERT_EQ(ReadText(SettingId::EmailAccount, value), S_OK);
    EXPECT_EQ(value, QStringLiteral("work"));
}

TEST_F(SettingsStoreTest, ValuesOfTheWrongKindFailAndAreKept)
{
    // Four bytes is the right size for a number, so the type alone makes this read fail. The
    // stored bytes must survive, since a failed read may not replace them with the default.
    const QByteArray notANumber("\x01\x02\x03\x04", 4);
    Store(u"SortCriteriaDefault", REG_BINARY, notANumber);
    std::uint32_t number = 0;
    EXPECT_EQ(ReadNumber(SettingId::SortCriteriaDefault, number), E_FAIL);
    EXPECT_EQ(Stored(u"SortCriteriaDefault")->bytes, notANumber);

    Store(u"Phone", REG_DWORD, NumberBytes(5));
    QString text;
    EXPECT_EQ(ReadText(SettingId::Phone, text), E_FAIL);
    EXPECT_EQ(Stored(u"Phone")->type, REG_DWORD);

    // The kind belongs to the setting's id: writing text to a number setting, or a number to a
    // text setting, is refused even when the text is a digit.
    EXPECT_EQ(WriteText(SettingId::SortCriteriaDefault, u"2"), E_INVALIDARG);
    EXPECT_EQ(WriteNumber(SettingId::Phone, 2), E_INVALIDARG);
}

TEST_F(SettingsStoreTest, ANumberLongerThanFourBytesCountsAsMissing)
{
    // Unlike the four-byte binary value in the test before, eight bytes do not fit a number at
    // all. The read then takes the path for a missing value, returns the default 1 and overwrites
    // both type and bytes.
    Store(u"ReceiptSource", REG_BINARY, QByteArray(8, '\x7F'));
    std::uint32_t value = 0;
    ASSERT_EQ(ReadNumber(SettingId::ReceiptSource, value), S_OK);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(Stored(u"ReceiptSource")->type, REG_DWORD);
    EXPECT_EQ(Stored(u"ReceiptSource")->bytes, NumberBytes(1));
}

TEST_F(SettingsStoreTest, BlocksOfAnotherSizeAreReplacedByTheirDefault)
{
    // A colour scheme takes 28 bytes, so 24 bytes cannot be one. The read must return the default
    // whole, not fill part of the structure from the old block, and must store all 28 bytes.
    Store(u"PDFColorScheme", REG_BINARY, QByteArray(24, '\x11'));
    ColorScheme colors {};
    ASSERT_EQ(ReadBlock(SettingId::PDFColorScheme, sizeof colors, &colors), S_OK);
    EXPECT_EQ(colors.titleText, 0x007A3609u);
    EXPECT_EQ(colors.alternateText, 0x00E6E6E6u);
    EXPECT_EQ(colors.mainFill, 0x00FFFFFFu);
    EXPECT_EQ(Stored(u"PDFColorScheme")->bytes, QByteArray(reinterpret_cast<const char*>(&kDefaultColorScheme), 28));

    FieldLayout widths {};
    ASSERT_EQ(ReadBlock(SettingId::ExpenseFieldWidths, sizeof widths, &widths), S_OK);
    EXPECT_EQ(
        std::vector<std::uint32_t>(widths.column, widths.column + 6), (std::vector<std::uint32_t> { 14, 10, 38, 14, 24, 0 }));

    // The reversed order shows that a block of the right size is kept as written.
    const FieldLayout order = { { 5, 4, 3, 2, 1, 0 } };
    ASSERT_EQ(WriteBlock(SettingId::ExpenseFieldOrder, sizeof order, &order), S_OK);
    FieldLayout read {};
    ASSERT_EQ(ReadBlock(SettingId::ExpenseFieldOrder, sizeof read, &read), S_OK);
    EXPECT_EQ(read.column[0], 5u);

    // The caller's size has to match the default's size as well: 28 bytes is not the size of a
    // field layout, so there is nothing valid to return.
    unsigned char wrongSize[28];
    EXPECT_EQ(ReadBlock(SettingId::ExpenseFieldWidths, sizeof wrongSize, wrongSize), E_FAIL) << "no default of that size";
}

TEST_F(SettingsStoreTest, FontIndexComparesExactly)
{
    int index = -1;
    // The setting holds a font's name, and the index is found by looking that name up. Writing
    // another name is therefore enough to change the index, here from 4 to 11.
    ASSERT_EQ(ReadFontIndex(SettingId::PDFBodyFont, index), S_OK);
    EXPECT_EQ(index, 4);
    ASSERT_EQ(ReadFontIndex(SettingId::PDFHeaderFont, index), S_OK);
    EXPECT_EQ(index, 5);
    ASSERT_EQ(WriteText(SettingId::PDFBodyFont, u"Courier-BoldOblique"), S_OK);
    ASSERT_EQ(ReadFontIndex(SettingId::PDFBodyFont, index), S_OK);
    EXPECT_EQ(index, 11);
    // A name that differs from a known font only in case is not found, and the read fails instead
    // of falling back to the default font.
    ASSERT_EQ(WriteText(SettingId::PDFBodyFont, u"times-roman"), S_OK);
    EXPECT_EQ(ReadFontIndex(SettingId::PDFBodyFont, index), E_FAIL);
}

TEST_F(SettingsStoreTest, EightBitTextsUseTheWindowsCodePage)
{
    // The three characters take different ways: é becomes the byte E9, the euro sign becomes 80 as
    // in Windows-1252, and the omega has no place in that code page and becomes a question mark.
    ASSERT_EQ(WriteText(SettingId::CompanyName, u"Caf\u00E9 \u20AC \u03A9"), S_OK);
    QByteArray bytes;
    ASSERT_EQ(ReadText(SettingId::CompanyName, bytes), S_OK);
    EXPECT_EQ(bytes, QByteArray("Caf\xE9 \x80 ?"));
}

TEST_F(SettingsStoreTest, ALongTextIsReadWholeAndKept)
{
    // With its terminator this text takes 601 * 2 = 1202 bytes; it must come back neither cut
    // short nor replaced by the default address.
    const QString address = QString(600, QLatin1Char('a'));
    ASSERT_EQ(WriteText(SettingId::CompanyAddress, address), S_OK);
    QString value;
    ASSERT_EQ(ReadText(SettingId::CompanyAddress, value), S_OK);
    EXPECT_EQ(value, address);
}

TEST_F(SettingsStoreTest, SubkeysAreCreatedOnlyWhenAsked)
{
    RegKey key;
    EXPECT_EQ(OpenSettingsSubkey(u"Categories", false, key), E_FAIL);
    EXPECT_EQ(OpenSettingsSubkey(u"Categories", true, key), S_OK);
    // Key names ignore case, so this finds the key made one line above although creation is off.
    EXPECT_EQ(OpenSettingsSubkey(u"categories", false, key), S_OK);
    // The pair call creates both levels. Opening the outer key without creation below proves that.
    EXPECT_EQ(OpenSettingsSubkeyPair(u"USD", u"GBP", key), S_OK);
    RegKey outer;
    EXPECT_EQ(OpenSettingsSubkey(u"USD", false, outer), S_OK);
}

// On a disk that takes no new data a setting never stored still reads as its default; the
// default is stored by the first read once the disk takes data again.
TEST_F(SettingsStoreTest, DefaultsAreReadWhereTheyCannotBeStored)
{
    for (const bool full : { true, false }) {
        SCOPED_TRACE(full ? "full disk" : "read-only mount");
        const QString store = configHome() + QStringLiteral("/fendrix-expense");
        ASSERT_TRUE(QDir().mkpath(store));
        test::ScratchMount mount;
        // Where the mount is refused, the test is skipped with the reason, as the disk states
        // cannot be set up.
        if (const std::string refused = mount.mount(store, 512); !refused.empty()) {
            GTEST_SKIP() << refused;
        }
        // Stored while the disk still takes data. Its value 3 differs from the default 2, so the
        // later read shows that stored settings stay readable and are not mistaken for missing
        // ones.
        ASSERT_EQ(WriteNumber(SettingId::SortCriteriaDefault, 3), S_OK);
        // Closing the stores here makes the reads below open them again in the changed state of
        // the disk.
        RegKey::CloseIdleStores();
        ASSERT_TRUE(full ? mount.fill() : mount.makeReadOnly());

        // Runs once while nothing can be stored and, for the full disk, again after space is
        // freed. It goes through text as QString and as bytes, a number and a block, so each kind
        // of read has to return its default when storing it fails.
        const auto readEach = [&] {
            QString path;
            EXPECT_EQ(ReadText(SettingId::PDFOutputFilename, path), S_OK);
            EXPECT_EQ(path.toStdString(), (documentsFolder() + QStringLiteral("/Expenses.PDF")).toStdString());
            QString company;
            EXPECT_EQ(ReadText(SettingId::CompanyName, company), S_OK);
            EXPECT_EQ(company.toStdString(), "My Company Name");
            QByteArray title;
            EXPECT_EQ(ReadText(SettingId::ReportTitle, title), S_OK);
            EXPECT_EQ(title, QByteArray("Expense Statement"));
            std::uint32_t detailPages = 99;
            EXPECT_EQ(ReadNumber(SettingId::PDFDetailPages, detailPages), S_OK);
            EXPECT_EQ(detailPages, 0u);
            ColorScheme colors {};
            EXPECT_EQ(ReadBlock(SettingId::PDFColorScheme, sizeof colors, &colors), S_OK);
            EXPECT_EQ(colors.titleText, 0x007A3609u);
            std::uint32_t sort = 0;
            EXPECT_EQ(ReadNumber(SettingId::SortCriteriaDefault, sort), S_OK);
            EXPECT_EQ(sort, 3u);
        };
        // SortCriteriaDefault is left out because it was stored before the disk changed.
        const std::initializer_list<const char16_t*> defaulted
            = { u"PDFOutputFilename", u"CompanyName", u"ReportTitle", u"PDFDetailPages", u"PDFColorScheme" };
        // Captures what is printed to stderr while storing fails; the text is dropped, so the test
        // makes no claim about it.
        testing::internal::CaptureStderr();
        readEach();
        for (const char16_t* name : defaulted)
            EXPECT_FALSE(Stored(name).has_value()) << QString::fromUtf16(name).toStdString();
        testing::internal::GetCapturedStderr();
        RegKey::CloseIdleStores();
        // The read-only pass ends here, as the mount stays read-only. The full disk can be
        // emptied, and the second round of reads must then store the defaults.
        if (!full)
            continue;

        ASSERT_TRUE(mount.empty());
        readEach();
        for (const char16_t* name : defaulted)
            EXPECT_TRUE(Stored(name).has_value()) << QString::fromUtf16(name).toStdString();
        // The mount goes out of scope at the end of the pass, so the stores that lie on it are
        // closed first.
        RegKey::CloseIdleStores();
    }
}

} // namespace
} // namespace fdx
