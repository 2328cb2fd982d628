#include "entry/gui/SaveEditorFields.h"

#include "entry/SaveExpense.h"
#include "entry/SaveMessages.h"
#include "entry/gui/ExpenseEditorDialog.h"
#include "settings/gui/MainSettingsSheet.h"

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

void SetAmount(ExpenseRecord& record, const MoneyAmount& amount)
{
    record.amountWhole = amount.whole;
    record.amountHundredths = amount.hundredths;
}

} // namespace

HRESULT SaveEditorFields(EditorContext& context, ExpenseEditorDialog& dialog)
{
    ExpenseRecord& record = context.record;
    const QString typed = dialog.amountField()->text().left(kAmountTextLimit);
    SetExpenseTexts(record, dialog.vendorField()->text(), dialog.fieldOneBox()->currentText(),
        dialog.fieldTwoBox()->currentText(), dialog.descriptionField()->toPlainText());

    MoneyAmount amount;
    if (FAILED(ReadTypedAmount(typed, amount)))
        return E_FAIL;
    SetAmount(record, amount);

    // A date the picker cannot give has nothing else to say about it; the user is still told
    // the expense was not saved.
    if (FAILED(ReadDate(dialog.dateField(), record.date)))
        return FailUnableToSave();

    const ConfigureRate configure
        = [&dialog](QStringView code) { return ShowMainSettingsSheet(&dialog, kExchangeRatePosition, code); };
    if (FAILED(ToHomeCurrency(dialog.currencyBox()->currentText(), typed, configure, amount)))
        return E_FAIL;
    SetAmount(record, amount);
    return S_OK;
}

} // namespace fdx
