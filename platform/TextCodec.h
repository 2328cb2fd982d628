#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace fdx {

// The 8-bit code page of the program's 8-bit texts (PDF content, archive entry names):
// Windows-1252. Each UTF-16 unit becomes one byte; a character the code page cannot hold
// becomes "?".
QByteArray ToWindows1252(QStringView text);
QString FromWindows1252(const QByteArray& bytes);

} // namespace fdx
