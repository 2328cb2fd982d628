/*
 * Helps the export tests make input and read output back. Emitter output is caught in memory and
 * turned into text, records are built from a few fields and put into a list, and a finished
 * archive is taken apart through its central directory. Helpers that return a value report a
 * problem as a test failure and still return, often with an empty result, so a caller may see
 * further failures from the same cause.
 */
#include "export/xlsx/tests/XlsxTestSupport.h"

#include "export/OutputFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstring>

namespace fdx::test {

QString DecodePart(const QByteArray& bytes)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0 || static_cast<unsigned char>(bytes[0]) != 0xFF
        || static_cast<unsigned char>(bytes[1]) != 0xFE) {
        ADD_FAILURE() << "the part does not start with the UTF-16LE byte-order mark";
        return {};
    }
    QString text;
    // Two bytes make one UTF-16 unit, low byte first: FF FE 41 00 gives "A". The casts to unsigned
    // char matter where char is signed, since a byte such as E9 would otherwise spread its sign
    // bit over the upper half.
    for (qsizetype i = 2; i < bytes.size(); i += 2)
        text.append(
            QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8))));
    return text;
}

namespace {

QByteArray Emit(const std::function<void(XmlEmitter&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    OutputFile output;
    EXPECT_EQ(output.OpenOutputDevice(&buffer), S_OK);
    XmlEmitter xml(output);
    write(xml);
    // Finish comes before the file is closed and the buffer read, and it reports whether the whole
    // part was written, which the write callback does not.
    EXPECT_EQ(xml.Finish(), S_OK);
    EXPECT_EQ(output.CloseOutputFile(), S_OK);
    return buffer.data();
}

} // namespace

QString EmitPart(const std::function<void(XmlEmitter&)>& write)
{
    return DecodePart(Emit(write));
}

QString EmitFragment(const std::function<void(XmlEmitter&)>& write)
{
    const QByteArray bytes = Emit(write);
    // The bytes are taken as QChars in the machine's own order, which matches UTF-16LE on a
    // little-endian host. QString copies them, so the text outlives the local array.
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

ExpenseRecord MakeExpense(std::uint32_t number, const ExpenseFields& fields)
{
    // Starting from a zeroed record gives the fields not set below a fixed value, so equal
    // arguments make equal records.
    ExpenseRecord record = ZeroedRecord();
    std::memcpy(record.magic, kRecordMagic, sizeof kRecordMagic);
    record.headerSize = kRecordHeaderSize;
    // The number is the one part of the id that varies, so records need different numbers to have
    // different ids.
    record.id.data1 = number;
    record.id.data2 = 0x4558;
    record.id.data3 = 0x4C53;
    for (int i = 0; i < 8; ++i)
        record.id.data4[i] = static_cast<std::uint8_t>(0x10 + i);
    record.date.year = fields.year;
    record.date.month = fields.month;
    record.date.day = fields.day;
    record.amountWhole = fields.whole;
    record.amountHundredths = fields.hundredths;
    SetRecordText(record.vendor, fields.vendor);
    SetRecordText(record.field1, fields.field1);
    SetRecordText(record.field2, fields.field2);
    SetRecordText(record.description, fields.description);
    return record;
}

void TestList::add(const ExpenseRecord& record)
{
    // A failed ASSERT leaves this method but not the test that called it.
    ASSERT_EQ(collection.AppendRecordCopy(record), S_OK);
    // Sorting by amount would reorder; the list takes the collection as it is.
    list.sortCriterion = kSortByDate;
    ASSERT_EQ(list.RebuildList(), S_OK);
}

void TestList::add(const std::vector<ExpenseRecord>& records)
{
    // If an append fails, the records before it stay in the collection and the list is not
    // rebuilt.
    for (const ExpenseRecord& record : records)
        ASSERT_EQ(collection.AppendRecordCopy(record), S_OK);
    list.sortCriterion = kSortByDate;
    ASSERT_EQ(list.RebuildList(), S_OK);
}

namespace {

// Reads a little-endian number of up to 4 bytes from its highest byte down: 50 4B 01 02 gives
// 0x02014B50. The caller must make sure that the bytes lie within the array.
std::uint32_t Le(const QByteArray& bytes, qsizetype at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

} // namespace

QList<StoredEntry> ReadStoredZip(const QByteArray& archive)
{
    QList<StoredEntry> entries;
    // The end record is looked for in the last 22 bytes alone, so the archive must not carry a
    // comment. The size is tested first to keep the offset from going negative.
    if (archive.size() < 22 || Le(archive, archive.size() - 22, 4) != 0x06054B50u) {
        ADD_FAILURE() << "no end record";
        return entries;
    }
    const qsizetype end = archive.size() - 22;
    const std::uint32_t count = Le(archive, end + 10, 2);
    qsizetype central = Le(archive, end + 16, 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (Le(archive, central, 4) != 0x02014B50u) {
            ADD_FAILURE() << "bad central header " << i;
            return entries;
        }
        const std::uint32_t size = Le(archive, central + 24, 4);
        const std::uint32_t nameLength = Le(archive, central + 28, 2);
        const std::uint32_t local = Le(archive, central + 42, 4);
        StoredEntry entry;
        entry.name = QString::fromLatin1(archive.mid(central + 46, nameLength));
        // The local header is 30 bytes plus the name, with its length at offset 26. This and the
        // step to the next central header count no extra fields, so entries must have none. With
        // one entry "a" holding "hi", the data starts at 31 and the central directory at 33.
        entry.data = archive.mid(local + 30 + Le(archive, local + 26, 2), size);
        entries.append(entry);
        central += 46 + nameLength;
    }
    return entries;
}

QStringList EntryNames(const QList<StoredEntry>& entries)
{
    QStringList names;
    for (const StoredEntry& entry : entries)
        names.append(entry.name);
    return names;
}

QByteArray EntryData(const QList<StoredEntry>& entries, const QString& name)
{
    for (const StoredEntry& entry : entries) {
        if (entry.name == name)
            return entry.data;
    }
    // An entry that exists but is empty also returns no bytes, so the failure is what tells the
    // two apart.
    ADD_FAILURE() << "no entry " << name.toStdString();
    return {};
}

int RunProgram(const QString& program, const QStringList& arguments, QString& output, QString& errors)
{
    QProcess process;
    process.start(program, arguments);
    // A reader of a 20 000-sheet workbook takes most of a minute alone and several on a busy
    // machine; only a reader that hangs is given up.
    if (!process.waitForFinished(600000))
        return -1;
    output += QString::fromUtf8(process.readAllStandardOutput());
    errors += QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString PythonWithOpenpyxl()
{
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo(python).isExecutable())
        return {};
    QString output;
    QString errors;
    // Importing the module is the test itself: a missing module ends Python with a non-zero code,
    // and a start that fails gives -1.
    if (RunProgram(python, { QStringLiteral("-c"), QStringLiteral("import openpyxl") }, output, errors) != 0)
        return {};
    return python;
}

} // namespace fdx::test
