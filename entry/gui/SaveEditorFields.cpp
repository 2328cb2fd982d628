#include "entry/gui/SaveEditorFields.h"

#include "entry/gui/EditorTexts.h"
#include "entry/gui/ExpenseEditorDialog.h"
#include "entry/ForeignAmount.h"
#include "platform/Locale.h"
#include "settings/gui/MainSettingsSheet.h"
#include "settings/Money.h"
#include "platform/UserPrompt.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace fdx {
namespace {

// The amount is read into a text of 50 units, terminator included.
constexpr int kAmountTextLimit = 49;

HRESULT ReadDate(const QDateEdit* field, SystemTime& time)
{
    const QDate date = field->date();
    if (!date.isValid())
        return E_FAIL;
    // Only the day changes: the time of day the record had stays, as the picker kept it.
    time.year = static_cast<std::uint16_t>(date.year());
    time.month = static_cast<std::uint16_t>(date.month());
    time.day = static_cast<std::uint16_t>(date.day());
    time.dayOfWeek = static_cast<std::uint16_t>(date.dayOfWeek() % 7);
    return S_OK;
}

HRESULT FailUnableToSave()
{
    CurrentPrompt().showMessage(QString::fromUtf16(kUnableToSaveExpenseText), QString::fromUtf16(kErrorTitle), PromptIcon::Error);
    return E_FAIL;
}

} // namespace

HRESULT SaveEditorFields(EditorContext& context, ExpenseEditorDialog& dialog)
{
    ExpenseRecord& record = context.record;
    const QString typed = dialog.amountField()->text().left(kAmountTextLimit);
    SetRecordText(record.vendor, dialog.vendorField()->text());
    SetRecordText(record.field2, dialog.fieldTwoBox()->currentText());
    SetRecordText(record.field1, dialog.fieldOneBox()->currentText());
    SetRecordText(record.description, dialog.descriptionField()->toPlainText());
    if (RecordText(record.description) == QStringView(kNoDescriptionText))
        SetRecordText(record.description, QStringView());

    MoneyAmount amount;
    if (FAILED(ParseAmountText(typed, amount))) {
        CurrentPrompt().showMessage(QString::fromUtf16(kInvalidAmountText), QString::fromUtf16(kFailedTitle), PromptIcon::Error);
        return E_FAIL;
    }
    record.amountWhole = amount.whole;
    record.amountHundredths = amount.hundredths;

    // These fail with nothing else to say about them; the user is still told the expense was not saved.
    if (FAILED(ReadDate(dialog.dateField(), record.date)))
        return FailUnableToSave();
    const QString home = HomeCurrencyCode().left(ExpenseEditorDialog::kCurrencyLimit);
    const QString foreign = dialog.currencyBox()->currentText().left(ExpenseEditorDialog::kCurrencyLimit);
    if (home.isEmpty() || foreign.isEmpty())
        return FailUnableToSave();
    if (foreign == home)
        return S_OK;

    const ConfigureRate configure = [&dialog](QStringView code) {
        return ShowMainSettingsSheet(&dialog, kExchangeRatePosition, code);
    };
    if (FAILED(ConvertForeignAmount(foreign, home, typed, configure, amount)))
        return E_FAIL;
    record.amountWhole = amount.whole;
    record.amountHundredths = amount.hundredths;
    return S_OK;
}

} // namespace fdx
