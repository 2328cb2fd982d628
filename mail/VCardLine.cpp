/*
 * Splits one unfolded vCard line into name, parameters and raw value, and decodes the value in
 * separate steps. ParseVCardLine stays with bytes, because the charset is known only once the
 * parameters are read. DecodeVCardValue then undoes the transfer encoding and the charset, in that
 * order, and UnescapeVCardText or SplitVCardComponents deals with the backslashes in the resulting
 * text.
 */
#include "mail/VCardLine.h"

#include "platform/TextCodec.h"

#include <QStringDecoder>

namespace fdx {
namespace {

bool SameWord(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "type=home" becomes TYPE with the value "home", while a bare "HOME" gets an empty name. The
// VCardLine methods rely on both: they compare names in upper case as they stand, and take an
// empty name for a 2.1 bare word.
VCardParameter ParseParameter(QByteArrayView text)
{
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return { QByteArray(), text.trimmed().toByteArray() };
    QByteArrayView value = text.sliced(equals + 1).trimmed();
    // 4.0 quotes values that hold ":", ";" or ",".
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.sliced(1, value.size() - 2);
    return { text.first(equals).trimmed().toByteArray().toUpper(), value.toByteArray() };
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Soft line breaks were joined with the lines, so only "=XX" escapes are left; an "=" that
// starts no escape is kept as it stands.
QByteArray DecodeQuotedPrintable(QByteArrayView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Needs two hex digits after the "=", so a cut-off "=4" at the end is kept as text. For
        // "=41" the byte is 4 * 16 + 1 = 65, an "A".
        if (text[i] == '=' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            bytes.append(char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            i += 2;
        } else {
            bytes.append(text[i]);
        }
    }
    return bytes;
}

QString DecodeCharset(const QByteArray& bytes, const QByteArray& charset)
{
    if (charset.isEmpty() || SameWord(charset, "UTF-8") || SameWord(charset, "UTF8"))
        return QString::fromUtf8(bytes);
    // Windows address books write their own code page, which Qt's converters do not know.
    if (SameWord(charset, "WINDOWS-1252") || SameWord(charset, "CP1252"))
        return FromWindows1252(bytes);
    QStringDecoder decoder(charset.constData());
    if (decoder.isValid())
        return decoder.decode(bytes);
    return QString::fromUtf8(bytes);
}

} // namespace

bool VCardLine::isQuotedPrintable() const
{
    for (const VCardParameter& parameter : parameters) {
        if ((parameter.name.isEmpty() || parameter.name == "ENCODING") && SameWord(parameter.value, "QUOTED-PRINTABLE"))
            return true;
    }
    return false;
}

bool VCardLine::isBase64() const
{
    for (const VCardParameter& parameter : parameters) {
        if ((parameter.name.isEmpty() || parameter.name == "ENCODING")
            && (SameWord(parameter.value, "BASE64") || SameWord(parameter.value, "B")))
            return true;
    }
    return false;
}

bool VCardLine::isPreferred() const
{
    for (const VCardParameter& parameter : parameters) {
        // The parameter's value is not looked at: PREF=100 counts as much as PREF=1.
        if (parameter.name == "PREF")
            return true;
        if (parameter.name.isEmpty() || parameter.name == "TYPE") {
            // One TYPE may list several words, as in "TYPE=home,pref". The quoted form works too,
            // since ParseParameter has removed the quotes.
            for (QByteArrayView type : parameter.value.split(',')) {
                if (SameWord(type.trimmed(), "PREF"))
                    return true;
            }
        }
    }
    return false;
}

QByteArray VCardLine::charset() const
{
    for (const VCardParameter& parameter : parameters) {
        if (parameter.name == "CHARSET")
            return parameter.value;
    }
    return {};
}

std::optional<VCardLine> ParseVCardLine(QByteArrayView line)
{
    // Positions of the semicolons before the value, and last the colon. "TEL;CELL:123" gives 3 and
    // 8: the name is the first 3 bytes, the one parameter the 8 - 3 - 1 = 4 bytes from 4 on, and
    // the value starts at 9.
    QList<qsizetype> cuts;
    qsizetype colon = -1;
    bool quoted = false;
    // Stops at the first colon outside quotes, so colons, semicolons and quotes in the value
    // itself, such as a web address, play no part.
    for (qsizetype i = 0; i < line.size() && colon < 0; ++i) {
        const char c = line[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ';')
            cuts.append(i);
        else if (!quoted && c == ':')
            colon = i;
    }
    if (colon < 0)
        return std::nullopt;
    // With the colon as closing cut the list is never empty, and a line without parameters needs
    // no case of its own.
    cuts.append(colon);

    VCardLine parsed;
    // Without a dot lastIndexOf gives -1, and slicing from 0 keeps the whole name.
    QByteArrayView name = line.first(cuts.front()).trimmed();
    // "item1.EMAIL": the group only ties lines of one card together.
    name = name.sliced(name.lastIndexOf('.') + 1);
    if (name.isEmpty())
        return std::nullopt;
    parsed.name = name.toByteArray().toUpper();
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i)
        parsed.parameters.append(ParseParameter(line.sliced(cuts[i] + 1, cuts[i + 1] - cuts[i] - 1)));
    parsed.value = line.sliced(colon + 1).toByteArray();
    return parsed;
}

QString DecodeVCardValue(const VCardLine& line)
{
    QByteArray bytes = line.value;
    if (line.isQuotedPrintable())
        bytes = DecodeQuotedPrintable(bytes);
    else if (line.isBase64())
        bytes = QByteArray::fromBase64(bytes);
    return DecodeCharset(bytes, line.charset());
}

QString UnescapeVCardText(QStringView text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash at the very end has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == text.size()) {
            plain.append(c);
            continue;
        }
        const QChar next = text[i + 1];
        if (next == u'n' || next == u'N') {
            plain.append(u'\n');
            ++i;
        } else if (next == u',' || next == u';' || next == u'\\') {
            plain.append(next);
            ++i;
        } else {
            // 2.1 writes backslashes as they are.
            plain.append(c);
        }
    }
    return plain;
}

QList<QString> SplitVCardComponents(QStringView value)
{
    QList<QString> components;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Steps over the escaped character, so "\;" does not split. The escape itself stays in the
        // part until UnescapeVCardText undoes it; unescaping first would make it look like a
        // separator. "Doe;Ann\;Marie;" gives "Doe", "Ann;Marie" and an empty third part.
        if (value[i] == u'\\') {
            ++i;
        } else if (value[i] == u';') {
            components.append(UnescapeVCardText(value.mid(start, i - start)));
            start = i + 1;
        }
    }
    // The rest is added even when empty, so an empty value gives one empty component and the list
    // has at least one entry.
    components.append(UnescapeVCardText(value.mid(start)));
    return components;
}

} // namespace fdx
