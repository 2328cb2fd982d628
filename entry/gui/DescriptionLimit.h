#pragma once

class QPlainTextEdit;

namespace fdx {

// Keeps the description at most `maxChars` characters however text arrives (typed, pasted,
// dropped or inserted by a menu command): what goes beyond the limit is cut from the end
// of the text just inserted, so the text that was there stays whole.
void LimitDescriptionLength(QPlainTextEdit* edit, int maxChars);

} // namespace fdx
