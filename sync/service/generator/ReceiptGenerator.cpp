/*
 * Turns a seed into a JPEG of a receipt, together with the text a reader should find on it. One
 * random engine, started from the seed, passes through the font choice, the content and the
 * photograph, so an extra or reordered draw in one step changes what the later steps make. The
 * loaded fonts are the only state kept between calls, and they are loaded on the first one.
 */
#include "sync/service/generator/ReceiptGenerator.h"

#include "sync/service/generator/ReceiptContent.h"
#include "sync/service/generator/ReceiptPhoto.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <array>
#include <random>

namespace fdx {

namespace {

// The packaged fonts (fonts-dejavu-core, fonts-liberation, fonts-freefont-ttf): mostly the
// fixed-pitch faces receipt printers use, some proportional ones as newer tills print.
constexpr std::array kFontFiles = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
    "/usr/share/fonts/truetype/freefont/FreeMonoBold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf",
};

// Each face by its family and style, loaded once; faces whose file is missing are left out.
QList<QFont> LoadedFonts()
{
    QList<QFont> fonts;
    for (const char* file : kFontFiles) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id < 0)
            continue;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            continue;
        QFont font(families.first());
        // A regular and a bold file can share a family name, as the two DejaVu mono files do, so
        // the weight is taken from the file name.
        font.setBold(QString::fromLatin1(file).contains(QLatin1String("Bold")));
        font.setStyleStrategy(QFont::NoFontMerging);
        fonts << font;
    }
    return fonts;
}

HRESULT PickFont(std::mt19937& random, QFont& font)
{
    // Kept for the whole process, even when the list is empty. The index drawn below depends on
    // the list's length, so a seed picks the same face only where the same files load.
    static const QList<QFont> fonts = LoadedFonts();
    if (fonts.isEmpty())
        return E_FAIL;
    font = fonts[std::uniform_int_distribution<qsizetype>(0, fonts.size() - 1)(random)];
    font.setPixelSize(std::uniform_int_distribution<int>(21, 25)(random));
    return S_OK;
}

} // namespace

HRESULT GenerateReceipt(std::uint32_t seed, GeneratedReceipt& receipt)
{
    std::mt19937 random(seed);
    QFont font;
    if (const HRESULT hr = PickFont(random, font); FAILED(hr))
        return hr;
    ReceiptContent content = MakeReceiptContent(random);
    receipt.truth = content.truth;
    return PhotographSlip(content.lines, font, random, receipt.jpeg);
}

HRESULT GenerateBlankSlip(std::uint32_t seed, QByteArray& jpeg)
{
    std::mt19937 random(seed);
    QFont font;
    if (const HRESULT hr = PickFont(random, font); FAILED(hr))
        return hr;
    // Thirty empty lines give the slip its height without any text being drawn.
    const std::vector<PrintedLine> empty(30);
    return PhotographSlip(empty, font, random, jpeg);
}

} // namespace fdx
