/*
 * Turns the bytes of a vCard file into contacts. ReadVCards cuts the bytes into lines, finds the
 * BEGIN and END markers and hands the lines between them to ReadCard, which unfolds and parses
 * them and keeps the name and one mail address. The lines are views into the caller's bytes, which
 * must stay alive until ReadVCards returns; copies are first made on unfolding.
 */
#include "mail/VCardReader.h"

#include "mail/VCardLine.h"

#include <QList>

#include <optional>

namespace fdx {
namespace {

// Breaks at CR, LF or CR LF: in "a\r\nb" the CR at 1 ends "a", the LF is skipped and the next line
// starts at 3. Blank lines are kept, but a final line break adds no empty line after it.
QList<QByteArrayView> PhysicalLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append(bytes.sliced(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(bytes.sliced(start));
    return lines;
}

bool IsMarker(QByteArrayView line, QByteArrayView marker)
{
    return line.trimmed().compare(marker, Qt::CaseInsensitive) == 0;
}

// The first VERSION line decides; a card without one is unfolded by the 3.0 and 4.0 rule.
bool IsVersion21(const QList<QByteArrayView>& lines)
{
    for (QByteArrayView line : lines) {
        if (line.size() >= 8 && line.first(8).compare("VERSION:", Qt::CaseInsensitive) == 0)
            return line.sliced(8).trimmed() == "2.1";
    }
    return false;
}

// A line that starts with a blank or a tab continues the one before. vCard 2.1 folds before
// a blank that belongs to the value, so the blank stays; 3.0 and 4.0 insert it, so it goes.
QList<QByteArray> LogicalLines(const QList<QByteArrayView>& lines, bool keepFoldBlank)
{
    QList<QByteArray> logical;
    for (QByteArrayView line : lines) {
        const bool continues = !line.isEmpty() && (line.front() == ' ' || line.front() == '\t');
        // A folded line with nothing before it has no line to join, so unless blank it stands as
        // one of its own.
        if (continues && !logical.isEmpty())
            logical.back() += keepFoldBlank ? line : line.sliced(1);
        else if (!line.trimmed().isEmpty())
            logical.append(line.toByteArray());
    }
    return logical;
}

// The first address stands until a preferred one replaces it, and then nothing does: of a, b
// (preferred) and c (preferred), b is kept.
void TakeEmail(const VCardLine& line, VCardContact& contact, bool& preferredTaken)
{
    const QString address = UnescapeVCardText(DecodeVCardValue(line)).trimmed();
    if (address.isEmpty() || preferredTaken)
        return;
    if (contact.email.isEmpty() || line.isPreferred()) {
        contact.email = address;
        preferredTaken = line.isPreferred();
    }
}

std::optional<VCardContact> ReadCard(const QList<QByteArrayView>& lines)
{
    const QList<QByteArray> logical = LogicalLines(lines, IsVersion21(lines));
    VCardContact contact;
    bool preferredTaken = false;
    for (qsizetype i = 0; i < logical.size(); ++i) {
        std::optional<VCardLine> line = ParseVCardLine(logical[i]);
        if (!line)
            return std::nullopt;
        // A quoted-printable value that ends in "=" goes on in the next line (a soft break).
        while (line->isQuotedPrintable() && line->value.endsWith('=') && i + 1 < logical.size()) {
            line->value.chop(1);
            // Stepping i here keeps the outer loop from parsing the joined line as a property.
            line->value += logical[++i];
        }
        if (line->name == "N") {
            const QList<QString> parts = SplitVCardComponents(DecodeVCardValue(*line));
            contact.lastName = parts.value(0).trimmed();
            contact.firstName = parts.value(1).trimmed();
        } else if (line->name == "EMAIL") {
            TakeEmail(*line, contact, preferredTaken);
        }
    }
    return contact;
}

} // namespace

std::vector<VCardContact> ReadVCards(QByteArrayView bytes)
{
    // Left in place, the byte order mark would keep a BEGIN:VCARD on the first line from matching.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    const QList<QByteArrayView> lines = PhysicalLines(bytes);
    std::vector<VCardContact> contacts;
    qsizetype begin = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A BEGIN inside a card drops the card it interrupts and starts the next.
        if (IsMarker(lines[i], "BEGIN:VCARD")) {
            begin = i;
        } else if (begin >= 0 && IsMarker(lines[i], "END:VCARD")) {
            if (std::optional<VCardContact> contact = ReadCard(lines.mid(begin + 1, i - begin - 1)))
                contacts.push_back(std::move(*contact));
            begin = -1;
        }
    }
    return contacts;
}

} // namespace fdx
