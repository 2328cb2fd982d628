#include "export/SanitizeReportText.h"

namespace fdx {

QString SanitizeReportText(QStringView text)
{
    QString result = text.toString();
    for (QChar& c : result) {
        switch (c.unicode()) {
        case u'"':
        case u'\'':
        case u'(':
        case u')':
        case u'/':
        case u'<':
        case u'>':
        case u'\\':
            c = QLatin1Char(' ');
            break;
        case u'&':
            c = QLatin1Char('+');
            break;
        default:
            break;
        }
    }
    return result;
}

} // namespace fdx
