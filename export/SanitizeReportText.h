#pragma once

#include <QString>
#include <QStringView>

namespace fdx {

// A user's text made safe for the report formats at the same length: double quote,
// apostrophe, "(", ")", "/", "<", ">" and backslash become blanks, "&" becomes "+".
QString SanitizeReportText(QStringView text);

// The same substitution for one UTF-16 unit, for writers that convert as they go.
constexpr char16_t SanitizeReportUnit(char16_t unit)
{
    switch (unit) {
    case u'"':
    case u'\'':
    case u'(':
    case u')':
    case u'/':
    case u'<':
    case u'>':
    case u'\\':
        return u' ';
    case u'&':
        return u'+';
    default:
        return unit;
    }
}

} // namespace fdx
