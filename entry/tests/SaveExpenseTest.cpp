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
    EXPECT_EQ(RecordBytes(stored), RecordBytes(record));
    QStringList categories, types;
    ASSERT_EQ(ReadCategories(categories), S_OK);
    ASSERT_EQ(ReadTypes(types), S_OK);
    EXPECT_EQ(categories.first(), QStringLiteral("Lodging"));
    EXPECT_EQ(types.first(), QStringLiteral("Conference"));
}

TEST_F(SaveExpenseTest, ListsThatCannotBeStoredOnlyWarn)
{
    // A folder where the settings database was cannot be opened, even by root.
    RegKey::CloseIdleStores();
    QFile::remove(registryPath());
    ASSERT_TRUE(QDir().mkpath(registryPath()));
    ExpenseRecord record = MakeRecord(3);
    SetExpenseTexts(record, u"Ferry", u"Transportation", u"Business", u"");
    RecordingPrompt prompt;
    ASSERT_EQ(SaveExpense(record), S_OK);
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
    ASSERT_TRUE(QDir().mkpath(recordPath(record)));
    RecordingPrompt prompt;
    EXPECT_LT(SaveExpense(record), 0);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("Unable to save expense."));
    EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("Error"));
}

} // namespace
} // namespace fdx
