#pragma once

#include <QString>
#include <QStringView>

namespace fdx {

// A user's text made safe for the report formats at the same length: double quote,
// apostrophe, "(", ")", "/", "<", ">" and backslash become blanks, "&" becomes "+".
QString SanitizeReportText(QStringView text);

} // namespace fdx
