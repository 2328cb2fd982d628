#include "sync/ApplyRecognitionResult.h"

#include "core/ExpenseList.h"
#include "core/RecordFile.h"
#include "platform/Guid.h"
#include "platform/UserPrompt.h"
#include "settings/Money.h"
#include "sync/RecognitionResult.h"
#include "sync/SyncStatus.h"
#include "sync/SyncWindow.h"

#include <algorithm>
#include <iterator>

namespace fdx {
namespace {

// What a result changes: category, type, description and the service's number stay as the
// user has them.
void CopyRecognisedFields(const ExpenseRecord& from, ExpenseRecord& to)
{
    std::copy(std::begin(from.vendor), std::end(from.vendor), std::begin(to.vendor));
    to.date = from.date;
    to.amountWhole = from.amountWhole;
    to.amountHundredths = from.amountHundredths;
    to.reserved1 = from.reserved1;
    to.reserved2 = from.reserved2;
    to.flags &= ~kFlagRecognitionPending;
}

QString TwoDigits(std::uint32_t number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

HRESULT ApplyToStoredExpense(ExpenseRecord& stored, const ExpenseRecord& parsed, ExpenseList& list, SyncWindow& window)
{
    CheckExpenseSyncStatus(list);
    // The collection takes the change only once it is on disk, so that a failed write leaves
    // the expense as its file has it.
    ExpenseRecord updated = stored;
    CopyRecognisedFields(parsed, updated);
    if (FAILED(WriteExpenseRecord(updated)))
        return E_FAIL;
    stored = updated;
    if (FAILED(window.rebuildList()))
        return E_FAIL;
    CheckExpenseSyncStatus(list);
    return S_OK;
}

HRESULT AppendUnstoredExpense(ExpenseRecord& parsed, ExpenseList& list, SyncWindow& window)
{
    // The row gets a header and an id of its own, so that saving it from the editor stores a
    // record that loads again, under a name no other expense has; a later result for the
    // expense that went still finds nothing.
    std::copy(std::begin(kRecordMagic), std::end(kRecordMagic), std::begin(parsed.magic));
    parsed.headerSize = kRecordHeaderSize;
    if (FAILED(CreateGuid(parsed.id)))
        return E_FAIL;
    parsed.flags &= ~kFlagRecognitionPending;
    if (FAILED(list.collection().AppendRecordCopy(parsed)))
        return E_FAIL;
    return FAILED(window.rebuildList()) ? E_FAIL : S_OK;
}

} // namespace

QString RecognisedMessage(const ExpenseRecord& record)
{
    AmountText amount;
    JoinAmount(amount, record.amountWhole, record.amountHundredths);
    // The details are applied by now; a message without its amount still tells the user so.
    (void)FormatPlainAmount(amount);
    const QString date = TwoDigits(record.date.month) + u'/' + TwoDigits(record.date.day) + u'/' + TwoDigits(record.date.year);
    return QStringLiteral("Receipt details recognized:\r\nVendor: %1\r\nAmount: %2\r\nDate: %3")
        .arg(RecordText(record.vendor), amount.text, date)
        .left(kRecognisedMessageLength);
}

HRESULT ApplyRecognitionResult(const ExpenseId& id, ExpenseList& list, SyncWindow& window, const char* text)
{
    ExpenseRecord parsed;
    const HRESULT hr = ParseRecognitionResult(text, parsed);
    if (FAILED(hr))
        return hr;

    ExpenseRecord* stored = nullptr;
    const bool found = SUCCEEDED(list.collection().FindRecordById(id, stored));
    const HRESULT applied
        = found ? ApplyToStoredExpense(*stored, parsed, list, window) : AppendUnstoredExpense(parsed, list, window);
    if (FAILED(applied))
        return applied;
    const ExpenseRecord& updated = found ? *stored : parsed;

    ExpenseRecord* working = window.openEditorRecord();
    if (working != nullptr && working->id == updated.id) {
        CopyRecognisedFields(updated, *working);
        window.showRecognisedFieldsInEditor();
    }
    CurrentPrompt().showMessage(RecognisedMessage(updated), QString::fromUtf16(kRecognisedTitle), PromptIcon::Information);
    window.repaintListAndToolbar();
    return applied;
}

} // namespace fdx
