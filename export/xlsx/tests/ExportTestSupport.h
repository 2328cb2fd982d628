#pragma once

#include "core/ExpenseRecord.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace fdx::test {

// A JPEG of the given size, as a camera would leave it.
QByteArray MakeJpeg(int width, int height);

// Writes the record file, with a receipt when one is given.
void StoreRecord(ExpenseRecord record, const QByteArray& receipt = {});

// `unzip -t` and `zipinfo` on the archive; a failure message for each that rejects it.
void ExpectZipToolsAccept(const QString& archive);

// Runs a Python script with openpyxl on the file; its standard output must be one JSON
// object. Empty when /usr/bin/python3 or openpyxl is missing.
QJsonObject RunOpenpyxl(const char* script, const QStringList& arguments);

// The names in the program's Temp folder.
QStringList TempFolderEntries(const QString& programFolder);

} // namespace fdx::test
