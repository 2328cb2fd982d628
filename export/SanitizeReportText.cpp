/*
 * Maps a copy of the text unit by unit through SanitizeReportUnit.
 */
#include "export/SanitizeReportText.h"

namespace fdx {

QString SanitizeReportText(QStringView text)
{
    QString result = text.toString();
    for (QChar& c : result)
        c = QChar(SanitizeReportUnit(c.unicode()));
    return result;
}

} // namespace fdx
