#pragma once

#include <QByteArrayView>
#include <QString>

namespace fdx {

// The name of every record file: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.xp2", 42 characters.
inline constexpr int kRecordEntryNameLength = 42;

// Whether an archive entry is named as a record file is: an ExpenseId in registry form
// followed by ".xp2", hexadecimal digits and extension in any case, as the handset's file
// system matched them. Gives the name the program itself gives that record file (upper-case
// digits, ".xp2"), so the restored file is the one its expense is read from and written to.
bool ToRecordFileName(QByteArrayView entryName, QString& fileName);

} // namespace fdx
