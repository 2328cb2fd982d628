#pragma once

#include "core/ExpenseCollection.h"
#include "core/ExpenseList.h"
#include "export/xlsx/XmlEmitter.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>
#include <vector>

// Failures show texts as text.
inline std::ostream& operator<<(std::ostream& os, const QString& text)
{
    return os << '"' << text.toStdString() << '"';
}

namespace fdx::test {

// The text of a part: its bytes must start with the UTF-16LE byte-order mark, which is not
// part of the text returned.
QString DecodePart(const QByteArray& bytes);

// What a part writer emits, decoded.
QString EmitPart(const std::function<void(XmlEmitter&)>& write);
// The same for a piece of a part, which has no byte-order mark.
QString EmitFragment(const std::function<void(XmlEmitter&)>& write);

// The declarations that open a part.
inline const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>");
inline const QString kBlankDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\" ?>");

struct ExpenseFields {
    std::uint16_t year = 2009;
    std::uint16_t month = 1;
    std::uint16_t day = 15;
    std::int32_t whole = 0;
    std::int32_t hundredths = 0;
    QString vendor;
    QString field1;
    QString field2;
    QString description;
};

ExpenseRecord MakeExpense(std::uint32_t number, const ExpenseFields& fields);

// A list of records held in memory, in the order they were added.
class TestList {
public:
    TestList()
        : list(collection)
    {
    }
    void add(const ExpenseRecord& record);
    // Many at once, the list rebuilt once.
    void add(const std::vector<ExpenseRecord>& records);

    ExpenseCollection collection;
    ExpenseList list;
};

// The entries of a ZIP archive of stored entries, read through its central directory.
struct StoredEntry {
    QString name;
    QByteArray data;
};
QList<StoredEntry> ReadStoredZip(const QByteArray& archive);
QStringList EntryNames(const QList<StoredEntry>& entries);
QByteArray EntryData(const QList<StoredEntry>& entries, const QString& name);

// Runs a program and returns its exit code (-1 when it did not end normally); its standard
// output and error are appended to `output` and `errors`.
int RunProgram(const QString& program, const QStringList& arguments, QString& output, QString& errors);

// /usr/bin/python3 when it can import openpyxl, else empty.
QString PythonWithOpenpyxl();

} // namespace fdx::test
