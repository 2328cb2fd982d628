#pragma once

#include <QStringView>

namespace fdx {

// Reads a number the way "%f" does in the C locale, whatever the user's locale: leading
// blanks are skipped, an optional sign, digits with an optional point and exponent (or the
// words inf and nan), and reading stops at the first character that does not continue the
// number. False when no number starts the text.
bool ScanNumber(QStringView text, double& value);

} // namespace fdx
