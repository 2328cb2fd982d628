#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

namespace fdx {

// The lines of a text typed with line breaks (CR LF, LF or CR), without the breaks. A break
// at the very end starts no further line; an empty text is one empty line.
std::vector<QByteArrayView> SplitLines(QByteArrayView text);
std::vector<QStringView> SplitLines(QStringView text);

// The lines of a text joined by single blanks, for a place that shows one line.
QString JoinLines(QStringView text);

} // namespace fdx
