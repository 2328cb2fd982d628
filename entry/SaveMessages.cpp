/*
 * Shows an error through the current prompt and then returns a fixed E_FAIL, so a caller can
 * report and fail in one return statement.
 */
#include "entry/SaveMessages.h"

#include "platform/UserPrompt.h"

namespace fdx {

HRESULT FailInvalidAmount()
{
    CurrentPrompt().showMessage(QString::fromUtf16(kInvalidAmountText), QString::fromUtf16(kFailedTitle), PromptIcon::Error);
    return E_FAIL;
}

HRESULT FailUnableToSave()
{
    CurrentPrompt().showMessage(QString::fromUtf16(kUnableToSaveExpenseText), QString::fromUtf16(kErrorTitle), PromptIcon::Error);
    return E_FAIL;
}

} // namespace fdx
