#include "entry/SaveExpense.h"

#include "core/RecordFile.h"
#include "entry/SaveMessages.h"
#include "platform/Guid.h"
#include "platform/Locale.h"
#include "platform/UserPrompt.h"
#include "settings/ValueLists.h"

#include <cstring>

namespace fdx {
namespace {

// Currency codes are three letters; the rest of a longer text is not looked at.
constexpr qsizetype kCodeLength = 3;

void Warn(const char16_t* text)
{
    CurrentPrompt().showMessage(QString::fromUtf16(text), QString::fromUtf16(kWarningTitle), PromptIcon::Warning);
}

// A value list that cannot be stored costs the user only the suggestion next time.
void RememberFieldValues(const ExpenseRecord& record)
{
    if (FAILED(AddListValue(kCategoriesList, RecordText(record.field1))))
        Warn(kStoreCategoryFailedText);
    if (FAILED(AddListValue(kTypesList, RecordText(record.field2))))
        Warn(kStoreTypeFailedText);
}

// The write's own code travels back; the user is told only that the expense was not saved.
HRESULT ReportedWrite(HRESULT written)
{
    // The write's own code travels back; the user is told only that the expense was not saved.
    if (FAILED(written))
        (void)FailUnableToSave();
    return written;
}

} // namespace

void SetExpenseTexts(ExpenseRecord& record, QStringView vendor, QStringView field1, QStringView field2, QStringView description)
{
    SetRecordText(record.vendor, vendor);
    SetRecordText(record.field1, field1);
    SetRecordText(record.field2, field2);
    SetRecordText(record.description, description);
    if (RecordText(record.description) == QStringView(kNoDescriptionText))
        SetRecordText(record.description, QStringView());
}

HRESULT ReadTypedAmount(QStringView typed, MoneyAmount& amount)
{
    if (FAILED(ParseAmountText(typed, amount)))
        return FailInvalidAmount();
    return S_OK;
}

HRESULT ToHomeCurrency(QStringView currency, QStringView typed, const ConfigureRate& configure, MoneyAmount& amount)
{
    const QString home = HomeCurrencyCode().left(kCodeLength);
    const QStringView foreign = currency.left(kCodeLength);
    if (home.isEmpty() || foreign.isEmpty())
        return FailUnableToSave();
    if (foreign == home)
        return S_OK;
    return ConvertForeignAmount(foreign, home, typed, configure, amount);
}

HRESULT SaveExpense(ExpenseRecord& record)
{
    RememberFieldValues(record);
    return ReportedWrite(WriteExpenseRecord(record));
}

HRESULT SaveNewExpense(ExpenseRecord& record, const std::uint8_t* receipt, std::uint32_t length)
{
    const HRESULT made = CreateGuid(record.id);
    if (FAILED(made)) {
        // As with a failed write: the code travels back, the user reads the message.
        (void)FailUnableToSave();
        return made;
    }
    std::memcpy(record.magic, kRecordMagic, sizeof kRecordMagic);
    record.headerSize = kRecordHeaderSize;
    RememberFieldValues(record);
    return ReportedWrite(WriteRecordWithImage(record, receipt, length));
}

} // namespace fdx
