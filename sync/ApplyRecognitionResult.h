#pragma once

#include "core/ExpenseRecord.h"
#include "platform/HResult.h"

#include <QString>

namespace fdx {

class ExpenseList;
class SyncWindow;

inline constexpr char16_t kRecognisedTitle[] = u"Message";
// The message is cut to this many characters.
inline constexpr int kRecognisedMessageLength = 200;

// "Receipt details recognized:" with the record's vendor, plain amount and date.
QString RecognisedMessage(const ExpenseRecord& record);

// Applies a service's result text to the expense with that id: vendor, date and amount
// replace the stored ones, the record is written, the list is rebuilt and an editor open on
// the expense shows them; then the message tells the user. An expense that is gone comes
// back as a new row, with an id of its own, that is not stored until the user saves it. A text that does not parse, or a failed
// write, changes and shows nothing.
[[nodiscard]] HRESULT ApplyRecognitionResult(const ExpenseId& id, ExpenseList& list, SyncWindow& window, const char* text);

} // namespace fdx
