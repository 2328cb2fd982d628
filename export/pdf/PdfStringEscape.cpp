/*
 * Copies text byte by byte, putting a backslash before the three special characters: "a(b" becomes
 * "a\(b".
 */
#include "export/pdf/PdfStringEscape.h"

namespace fdx {

QByteArray EscapePdfString(const QByteArray& text)
{
    QByteArray escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '(' || c == ')' || c == '\\')
            escaped.append('\\');
        escaped.append(c);
    }
    return escaped;
}

} // namespace fdx
