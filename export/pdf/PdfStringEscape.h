#pragma once

#include <QByteArray>

namespace fdx {

// The bytes of a literal string "( … )" as PDF 1.1 Reference 4.4 requires them: a backslash
// before "(", ")" and "\", so that an unbalanced parenthesis or a backslash in a user's text
// cannot end the string early or start an escape. Every other byte stays as it is.
QByteArray EscapePdfString(const QByteArray& text);

} // namespace fdx
