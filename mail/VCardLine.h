#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace fdx {

// One content line of a vCard, "[group.]NAME;PARAM=VALUE;...:value", as RFC 2425/6350 and
// vCard 2.1 write it. Names are upper-cased; 2.1's bare parameters ("EMAIL;PREF;INTERNET:")
// are kept with an empty name and the bare word as their value.
struct VCardParameter {
    QByteArray name;
    QByteArray value;
};

struct VCardLine {
    QByteArray name;
    QList<VCardParameter> parameters;
    QByteArray value;

    // The value's transfer encoding is quoted-printable (2.1's ENCODING=QUOTED-PRINTABLE or
    // the bare word).
    bool isQuotedPrintable() const;
    // The value is base64 (2.1's BASE64, 3.0's ENCODING=b).
    bool isBase64() const;
    // Marked as the preferred one of its kind: PREF as a bare word or type (2.1, 3.0) or a
    // PREF parameter (4.0).
    bool isPreferred() const;
    // The CHARSET parameter, empty when there is none.
    QByteArray charset() const;
};

// Splits a logical (unfolded) line; nothing when it holds no ":" outside quotes or no name.
std::optional<VCardLine> ParseVCardLine(QByteArrayView line);

// The value's bytes after its transfer encoding, decoded from its charset (UTF-8 unless a
// CHARSET says otherwise; an unknown charset reads as UTF-8).
QString DecodeVCardValue(const VCardLine& line);

// A text value's escapes undone: "\\n" and "\\N" a line break, "\\," "\\;" "\\\\" the character.
QString UnescapeVCardText(QStringView text);

// A structured value (N: family;given;additional;prefixes;suffixes) split at the semicolons
// that are not escaped, each part unescaped.
QList<QString> SplitVCardComponents(QStringView value);

} // namespace fdx
