/*
 * Converts between UTF-16 and Windows-1252 one unit at a time. Both directions share one table for
 * bytes 0x80 to 0x9F, indexed when decoding and searched when encoding; the other values are equal
 * in both.
 */
#include "platform/TextCodec.h"

#include <array>

namespace fdx {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five unassigned bytes map to themselves, as the
// platform's converter does, so a round trip keeps them.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

char ByteFor(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    // The index gives the byte: 0x20AC stands at index 0 and becomes 0x80.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    // A character outside the basic plane is two surrogate units, so it becomes two question
    // marks.
    return '?';
}

} // namespace

QByteArray ToWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(ByteFor(c.unicode()));
    return bytes;
}

QString FromWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        // Where char is signed, byte 0x80 would be negative and miss the table range.
        const auto u = static_cast<unsigned char>(b);
        text.append(QChar(u >= 0x80 && u < 0xA0 ? kHighControls[u - 0x80] : char16_t(u)));
    }
    return text;
}

} // namespace fdx
