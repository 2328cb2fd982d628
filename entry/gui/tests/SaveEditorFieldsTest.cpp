/*
 * Checks how saving the open expense editor moves its fields into the working record, and which
 * questions or messages the user gets on the way. Each case stores a sample expense, opens the
 * editor on it, sets the fields and calls SaveEditorFields with the fixture's m_context, whose
 * record is read afterwards. A RecordingPrompt plays the user: answers are queued before the save,
 * and what was shown is compared after it. USD is the home currency throughout, so another code
 * needs a stored rate and the user's consent.
 */
#include "entry/gui/SaveEditorFields.h"

#include "entry/gui/tests/EditorTest.h"

#include "settings/ExchangeRates.h"
#include "settings/gui/MainSettingsSheet.h"
#include "tests/fixtures/RecordingPrompt.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace fdx {
namespace {

using test::MakeRecord;
using test::RecordingPrompt;

class SaveEditorFieldsTest : public test::EditorTest {
protected:
    // Opens the editor on a newly stored sample expense and sets the two inputs that decide which
    // way the save goes. The amount is set as text, not typed, so input that typing would refuse
    // gets in too.
    ExpenseEditorDialog& openWith(const QString& amount, const QString& currency)
    {
        ExpenseEditorDialog& dialog = open(store(MakeRecord(1)));
        dialog.amountField()->setText(amount);
        dialog.currencyBox()->setEditText(currency);
        return dialog;
    }
};

TEST_F(SaveEditorFieldsTest, EveryFieldGoesIntoTheWorkingRecordAndThePlaceholderBecomesEmpty)
{
    struct Case {
        QString description;
        QString stored;
    };
    // Only a description that is exactly the placeholder is emptied; text that merely begins with
    // it is stored as it stands.
    const Case cases[] = {
        { u"[no description]"_qs, QString() },
        { u"Lunch with the team"_qs, u"Lunch with the team"_qs },
        { u"[no description] and more"_qs, u"[no description] and more"_qs },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        ExpenseEditorDialog& dialog = openWith(u"23.45"_qs, u"USD"_qs);
        dialog.vendorField()->setText(u"Corner Cafe"_qs);
        dialog.fieldOneBox()->setEditText(u"Meals"_qs);
        dialog.fieldTwoBox()->setEditText(u"Client"_qs);
        dialog.descriptionField()->setPlainText(c.description);
        dialog.dateField()->setDate(QDate(2026, 11, 29));
        RecordingPrompt prompt;
        ASSERT_EQ(SaveEditorFields(m_context, dialog), S_OK);
        EXPECT_TRUE(prompt.shown().isEmpty());
        const ExpenseRecord& record = m_context.record;
        EXPECT_EQ(RecordText(record.vendor), u"Corner Cafe"_qs);
        EXPECT_EQ(RecordText(record.field1), u"Meals"_qs);
        EXPECT_EQ(RecordText(record.field2), u"Client"_qs);
        EXPECT_EQ(RecordText(record.description), c.stored);
        EXPECT_EQ(record.amountWhole, 23);
        EXPECT_EQ(record.amountHundredths, 45);
        EXPECT_EQ(record.date.year, 2026);
        EXPECT_EQ(record.date.month, 11);
        EXPECT_EQ(record.date.day, 29);
        // The record counts Sunday as 0, while QDate::dayOfWeek() returns 7 for it, so Qt's number
        // cannot be copied over unchanged.
        EXPECT_EQ(record.date.dayOfWeek, 0) << "29/11/2026 is a Sunday";
    }
}

TEST_F(SaveEditorFieldsTest, TheHomeCurrencySavesWithoutAQuestionWhateverTheRatesHold)
{
    // Rates in both directions are stored to show that neither is used: applied to 10.00 they
    // would give 5.00 or 20.00.
    ASSERT_EQ(SetExchangeRate(u"USD", u"EUR", u"0.5"), S_OK);
    ASSERT_EQ(SetExchangeRate(u"EUR", u"USD", u"2"), S_OK);
    ExpenseEditorDialog& dialog = openWith(u"10.00"_qs, u"USD"_qs);
    RecordingPrompt prompt;
    ASSERT_EQ(SaveEditorFields(m_context, dialog), S_OK);
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_EQ(m_context.record.amountWhole, 10);
    EXPECT_EQ(m_context.record.amountHundredths, 0);
}

TEST_F(SaveEditorFieldsTest, AForeignAmountIsConvertedOnceTheUserAcceptsTheConversion)
{
    ASSERT_EQ(SetExchangeRate(u"EUR", u"USD", u"1.35"), S_OK);
    ExpenseEditorDialog& dialog = openWith(u"10.00"_qs, u"EUR"_qs);
    RecordingPrompt prompt;
    prompt.queueAnswer(true);
    ASSERT_EQ(SaveEditorFields(m_context, dialog), S_OK);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_TRUE(prompt.shown()[0].question);
    EXPECT_EQ(prompt.shown()[0].title, u"Conversion"_qs);
    // The rate is shown with three decimals and the converted amount with two: 10.00 × 1.35 =
    // 13.50.
    EXPECT_EQ(prompt.shown()[0].text,
        u"Exchange rate from EUR to USD is 1 to 1.350.  10.00 EUR becomes 13.50 USD.  "
        u"Ready to save expense in local currency as 13.50 USD?"_qs);
    EXPECT_EQ(m_context.record.amountWhole, 13);
    EXPECT_EQ(m_context.record.amountHundredths, 50);
}

TEST_F(SaveEditorFieldsTest, TheConversionQuestionShowsTheAmountThatIsStored)
{
    struct Case {
        QString rate;
        QString typed;
        QString shown;
        std::int32_t whole;
        std::int32_t hundredths;
    };
    // The first three products end in half a hundredth and are rounded up: 0.50 × 0.85 = 0.425
    // gives 0.43, 0.70 × 1.35 = 0.945 gives 0.95, and 0.01 × 1.5 = 0.015 gives 0.02. The last
    // needs no rounding.
    const Case cases[] = {
        { u"0.85"_qs, u"0.50"_qs, u"0.43"_qs, 0, 43 },
        { u"1.35"_qs, u"0.70"_qs, u"0.95"_qs, 0, 95 },
        { u"1.5"_qs, u"0.01"_qs, u"0.02"_qs, 0, 2 },
        { u"1.35"_qs, u"10.00"_qs, u"13.50"_qs, 13, 50 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.typed + u" at "_qs + c.rate).toStdString());
        ASSERT_EQ(SetExchangeRate(u"GBP", u"USD", c.rate), S_OK);
        ExpenseEditorDialog& dialog = openWith(c.typed, u"GBP"_qs);
        RecordingPrompt prompt;
        prompt.queueAnswer(true);
        ASSERT_EQ(SaveEditorFields(m_context, dialog), S_OK);
        ASSERT_EQ(prompt.shown().size(), 1);
        // Only the end of the text is compared, which leaves out the sentence with the rate. arg()
        // fills both places of %2, so the statement and the question must name the same amount.
        EXPECT_TRUE(prompt.shown()[0].text.endsWith(
            u"%1 GBP becomes %2 USD.  Ready to save expense in local currency as %2 USD?"_qs.arg(c.typed, c.shown)))
            << prompt.shown()[0].text.toStdString();
        EXPECT_EQ(m_context.record.amountWhole, c.whole);
        EXPECT_EQ(m_context.record.amountHundredths, c.hundredths);
    }
}

TEST_F(SaveEditorFieldsTest, ACurrencyThatDiffersOnlyInCaseIsForeign)
{
    // No rate is stored for usd, so the save asks to set one up. With no answer queued the
    // question counts as No, and the save ends after that single prompt.
    ExpenseEditorDialog& dialog = openWith(u"10.00"_qs, u"usd"_qs);
    RecordingPrompt prompt;
    EXPECT_EQ(SaveEditorFields(m_context, dialog), E_FAIL);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].title, u"Exchange Rate"_qs);
}

TEST_F(SaveEditorFieldsTest, AMissingRateOpensTheExchangeRatesOfThatCurrency)
{
    ExpenseEditorDialog& dialog = openWith(u"5.00"_qs, u"GBP"_qs);
    RecordingPrompt prompt;
    // The first answer agrees to configure the rate, the second declines the conversion that
    // follows.
    prompt.queueAnswer(true);
    prompt.queueAnswer(false);
    // -1 is no tab index, so the check after the save fails if the sheet was not found.
    int shownTab = -1;
    QString shownCurrency;
    // SaveEditorFields does not return while the modal sheet is open, so the work on the sheet is
    // scheduled beforehand and runs from the sheet's own event loop. The locals captured by
    // reference outlive that call.
    QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<SettingsSheet*>(QApplication::activeModalWidget());
        if (!sheet)
            return;
        shownTab = sheet->tabs()->currentIndex();
        // The controls are found by object name. If one is renamed in the sheet, findChild returns
        // null and the currency or rate check fails.
        if (auto* choice = sheet->findChild<QComboBox*>(u"foreignCurrencyBox"_qs))
            shownCurrency = choice->currentText();
        if (auto* rate = sheet->findChild<QLineEdit*>(u"homePerForeignEdit"_qs))
            QTest::keyClicks(rate, u"1.25"_qs);
        sheet->accept();
    });
    EXPECT_EQ(SaveEditorFields(m_context, dialog), E_FAIL);
    EXPECT_EQ(shownTab, kExchangeRatePosition);
    EXPECT_EQ(shownCurrency, u"GBP"_qs);
    // Closing the sheet stored the rate typed on its page, so the conversion is asked next;
    // No ends the save quietly.
    ASSERT_EQ(prompt.shown().size(), 2);
    EXPECT_EQ(prompt.shown()[1].title, u"Conversion"_qs);
    double rate = 0;
    EXPECT_EQ(GetExchangeRate(u"GBP", u"USD", rate), S_OK);
    // 1.25 has an exact binary form, so the double can be compared without a tolerance.
    EXPECT_EQ(rate, 1.25);
}

// The field takes only digits and points as typed, but pasted text reaches the save as it is.
TEST_F(SaveEditorFieldsTest, UnreadableInputFailsWithItsMessage)
{
    struct Case {
        QString amount;
        QString currency;
        QStringList texts;
        QStringList titles;
    };
    const QString invalid = u"Currency amount is in an invalid format.  Must be in xxxx.xx format."_qs;
    const QString failed = u"Failed"_qs;
    // The EUR row has no rate stored, yet gets only the format message: the amount is checked
    // before a missing rate is asked about. The last row has a readable amount but no currency,
    // which ends in a different text and title.
    const Case cases[] = {
        { QString(), u"USD"_qs, { invalid }, { failed } },
        { u"."_qs, u"USD"_qs, { invalid }, { failed } },
        { u"1.2.3"_qs, u"USD"_qs, { invalid }, { failed } },
        { u"48.500.00"_qs, u"USD"_qs, { invalid }, { failed } },
        { u"12a"_qs, u"USD"_qs, { invalid }, { failed } },
        { u" 12"_qs, u"USD"_qs, { invalid }, { failed } },
        { u"-3"_qs, u"USD"_qs, { invalid }, { failed } },
        { u"1e5"_qs, u"USD"_qs, { invalid }, { failed } },
        { u"1.2.3"_qs, u"EUR"_qs, { invalid }, { failed } },
        { u"12.50"_qs, QString(), { u"Unable to save expense."_qs }, { u"Error"_qs } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount.toStdString() + " " + c.currency.toStdString());
        ExpenseEditorDialog& dialog = openWith(c.amount, c.currency);
        RecordingPrompt prompt;
        EXPECT_EQ(SaveEditorFields(m_context, dialog), E_FAIL);
        QStringList texts;
        QStringList titles;
        // The prompts are gathered into lists first, so an extra, missing or reordered message
        // fails the case.
        for (const RecordingPrompt::Shown& shown : prompt.shown()) {
            texts.append(shown.text);
            titles.append(shown.title);
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(titles, c.titles);
    }
}

} // namespace
} // namespace fdx
