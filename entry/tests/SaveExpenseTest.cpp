/*
 * Checks the steps that turn entered texts and an amount into a stored expense: filling the
 * record, settling the currency and writing the record file. Most tests fill a record, save it
 * with SaveExpense or SaveNewExpense and look at the file its id leads to. Saving also puts the
 * two field texts at the front of the category and type lists; trouble there only warns, while a
 * failed record write ends the save with an error. Failures are provoked by putting a folder where
 * a file belongs, or a file where a folder belongs.
 */
#include "entry/SaveExpense.h"

#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "platform/Registry.h"
#include "settings/ValueLists.h"
#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/RecordingPrompt.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QDir>
#include <QFile>

namespace fdx {
namespace {

using test::MakeRecord;
using test::RecordBytes;
using test::RecordingPrompt;

class SaveExpenseTest : public test::TempEnvironment {
protected:
    // Derives the file path from the record's id, so for a new expense it may be called only after
    // the save has assigned one. EXPECT is used because the fatal ASSERT macros cannot stand in a
    // function that returns a value.
    QString recordPath(const ExpenseRecord& record)
    {
        QString path;
        EXPECT_EQ(RecordPathFor(record.id, path), S_OK);
        return path;
    }
};

TEST_F(SaveExpenseTest, ThePlaceholderDescriptionIsSavedAsEmpty)
{
    const struct {
        const char16_t* description;
        const char16_t* stored;
    } cases[] = {
        { u"[no description]", u"" },
        { u"[no description] and more", u"[no description] and more" },
        { u"Lunch", u"Lunch" },
    };
    for (const auto& c : cases) {
        ExpenseRecord record = MakeRecord(1);
        SetExpenseTexts(record, u"Cafe", u"Meals", u"Client", c.description);
        EXPECT_EQ(RecordText(record.vendor), QStringLiteral("Cafe"));
        EXPECT_EQ(RecordText(record.field1), QStringLiteral("Meals"));
        EXPECT_EQ(RecordText(record.field2), QStringLiteral("Client"));
        EXPECT_EQ(RecordText(record.description), QString::fromUtf16(c.stored));
    }
}

TEST_F(SaveExpenseTest, TheCurrencyIsItsFirstThreeLettersAndNoneFails)
{
    RecordingPrompt prompt;
    MoneyAmount amount { 5, 0 };
    EXPECT_EQ(ToHomeCurrency(u"", u"5", nullptr, amount), E_FAIL);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("Unable to save expense."));
    EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("Error"));
    // USDX is cut to USD, the home currency, so no rate is needed and the 5 is taken as 5.00.
    EXPECT_EQ(ToHomeCurrency(u"USDX", u"5", nullptr, amount), S_OK) << "only the first three letters are the code";
    EXPECT_EQ(amount, (MoneyAmount { 5, 0 }));
}

TEST_F(SaveExpenseTest, TheFieldTextsAreRememberedAndTheRecordWritten)
{
    ExpenseRecord record = MakeRecord(2, QStringLiteral("Grand Hotel"), 2026, 12, 1, 120, 50);
    SetExpenseTexts(record, u"Grand Hotel", u"Lodging", u"Conference", u"");
    RecordingPrompt prompt;
    ASSERT_EQ(SaveExpense(record), S_OK);
    EXPECT_TRUE(prompt.shown().isEmpty());
    ExpenseRecord stored = ZeroedRecord();
    ASSERT_EQ(ReadExpenseRecord(recordPath(record), stored), S_OK);
    // The comparison covers the whole record byte by byte, so a field that is lost or changed on
    // the way to the file shows up even if no check names it.
    EXPECT_EQ(RecordBytes(stored), RecordBytes(record));
    QStringList categories, types;
    ASSERT_EQ(ReadCategories(categories), S_OK);
    ASSERT_EQ(ReadTypes(types), S_OK);
    // The text used last stands first in its list.
    EXPECT_EQ(categories.first(), QStringLiteral("Lodging"));
    EXPECT_EQ(types.first(), QStringLiteral("Conference"));
}

TEST_F(SaveExpenseTest, ListsThatCannotBeStoredOnlyWarn)
{
    // A folder where the settings database was cannot be opened, even by root.
    RegKey::CloseIdleStores();
    // The idle stores are closed before this because, on Unix, a file still held open stays usable
    // after it is removed, and the settings could then still be written.
    QFile::remove(registryPath());
    ASSERT_TRUE(QDir().mkpath(registryPath()));
    ExpenseRecord record = MakeRecord(3);
    SetExpenseTexts(record, u"Ferry", u"Transportation", u"Business", u"");
    RecordingPrompt prompt;
    ASSERT_EQ(SaveExpense(record), S_OK);
    // Each list warns for itself, category before type: the first failure stops neither the second
    // attempt nor the writing of the record.
    ASSERT_EQ(prompt.shown().size(), 2);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("Unable to store category name for future use."));
    EXPECT_EQ(prompt.shown()[1].text, QStringLiteral("Unable to store type name for future use."));
    for (const RecordingPrompt::Shown& shown : prompt.shown()) {
        EXPECT_EQ(shown.title, QStringLiteral("Warning"));
        EXPECT_EQ(shown.icon, PromptIcon::Warning);
    }
    EXPECT_TRUE(QFile::exists(recordPath(record))) << "the expense is still stored";
}

TEST_F(SaveExpenseTest, ARecordThatCannotBeWrittenIsReported)
{
    ExpenseRecord record = MakeRecord(4);
    // A folder at the record's own path keeps the file from being written there.
    ASSERT_TRUE(QDir().mkpath(recordPath(record)));
    RecordingPrompt prompt;
    // Failing result codes are negative, so this accepts any failure without fixing which one.
    EXPECT_LT(SaveExpense(record), 0);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("Unable to save expense."));
    EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("Error"));
}

// An expense that has no file yet is written once, whole: its own new id, the record header
// and the receipt behind it; without a receipt the file is the header alone.
TEST_F(SaveExpenseTest, ANewExpenseIsWrittenOnceWithItsReceipt)
{
    const QByteArray receipt("\xff\xd8 picture bytes \xff\xd9", 20);
    const struct {
        const char16_t* vendor;
        QByteArray receipt;
    } cases[] = { { u"Bakery", receipt }, { u"Kiosk", {} } };
    // Collects the ids given so far, to show that two new expenses do not share one and so do not
    // share a file.
    QList<ExpenseId> ids;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.vendor).toStdString());
        ExpenseRecord record = ZeroedRecord();
        SetExpenseTexts(record, c.vendor, u"Meals", u"Business", u"");
        record.amountWhole = 7;
        RecordingPrompt prompt;
        // For the case without a receipt the pointer is still not null, since constData() of an
        // empty QByteArray points to an empty string. The length of 0 is what says that there is
        // no receipt.
        ASSERT_EQ(SaveNewExpense(record, reinterpret_cast<const std::uint8_t*>(c.receipt.constData()),
                      static_cast<std::uint32_t>(c.receipt.size())),
            S_OK);
        EXPECT_TRUE(prompt.shown().isEmpty());
        EXPECT_NE(record.id, ExpenseId {});
        EXPECT_FALSE(ids.contains(record.id));
        ids.append(record.id);
        const QByteArray file = test::ReadFileBytes(recordPath(record));
        // The header takes 872 bytes and the receipt follows at once: 872 + 20 = 892 bytes for the
        // bakery, 872 for the kiosk.
        ASSERT_EQ(file.size(), 872 + c.receipt.size());
        // The caller's record must match the header in the file, so the save also brings the id,
        // header size and receipt length up to date in the record passed in.
        EXPECT_EQ(file.left(872), RecordBytes(record));
        EXPECT_EQ(file.mid(872), c.receipt);
        ExpenseRecord stored = ZeroedRecord();
        ASSERT_EQ(ReadExpenseRecord(recordPath(record), stored), S_OK);
        EXPECT_EQ(RecordText(stored.vendor), QString::fromUtf16(c.vendor));
        EXPECT_EQ(stored.headerSize, 872u);
        EXPECT_EQ(stored.receiptLength, static_cast<std::uint32_t>(c.receipt.size()));
    }
    QStringList categories;
    ASSERT_EQ(ReadCategories(categories), S_OK);
    EXPECT_EQ(categories.first(), QStringLiteral("Meals"));
}

TEST_F(SaveExpenseTest, ANewExpenseThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    // The data folder's name taken by a file: no record file can be made.
    ASSERT_TRUE(QDir().mkpath(programFolder()));
    // The program folder has to exist before this file can be made in it, and the file then blocks
    // the data folder of the same name.
    test::WriteFileBytes(dataFolder(), "not a folder");
    ExpenseRecord record = ZeroedRecord();
    SetExpenseTexts(record, u"Ferry", u"", u"", u"");
    RecordingPrompt prompt;
    EXPECT_LT(SaveNewExpense(record, nullptr, 0), 0);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("Unable to save expense."));
    EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("Error"));
    // Hidden entries are listed too, so a leftover temporary file with a leading dot would be
    // noticed. The one entry allowed is the blocking file itself.
    EXPECT_EQ(QDir(programFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("Data") });
}

} // namespace
} // namespace fdx
