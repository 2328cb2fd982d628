#include "platform/NumberText.h"

#include <QByteArray>

#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace fdx {

namespace {

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

} // namespace

bool ScanNumber(QStringView text, double& value)
{
    // Only ASCII can continue a number, so the text is cut at the first other character.
    QByteArray ascii;
    ascii.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() == 0 || c.unicode() > 0x7F)
            break;
        ascii.append(static_cast<char>(c.unicode()));
    }
    const char* start = ascii.constData();
    char* end = nullptr;
    const double parsed = strtod_l(start, &end, CLocale());
    if (end == start)
        return false;
    value = parsed;
    return true;
}

} // namespace fdx
