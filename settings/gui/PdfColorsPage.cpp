#include "settings/gui/PdfColorsPage.h"

#include "settings/SettingsStore.h"
#include "settings/gui/ColorPicker.h"
#include "settings/gui/ColorSwatch.h"
#include "settings/gui/ScrollablePage.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>
#include <cstring>

namespace fdx {
namespace {

struct SwatchInfo {
    const char* caption;
    const char* objectName;
    int index; // of its colour in the scheme
};

struct Group {
    const char* heading;
    SwatchInfo swatches[3];
    int count;
};

const Group kGroups[] = {
    { QT_TRANSLATE_NOOP("PdfColorsPage", "Line Colors"),
        { { QT_TRANSLATE_NOOP("PdfColorsPage", "Main"), "lineMainSwatch", 0 },
            { QT_TRANSLATE_NOOP("PdfColorsPage", "Alternate"), "lineAlternateSwatch", 1 } },
        2 },
    { QT_TRANSLATE_NOOP("PdfColorsPage", "Fill Colors"),
        { { QT_TRANSLATE_NOOP("PdfColorsPage", "Main"), "fillMainSwatch", 5 },
            { QT_TRANSLATE_NOOP("PdfColorsPage", "Alternate"), "fillAlternateSwatch", 6 } },
        2 },
    { QT_TRANSLATE_NOOP("PdfColorsPage", "Text Colors:"),
        { { QT_TRANSLATE_NOOP("PdfColorsPage", "Title Text"), "titleTextSwatch", 2 },
            { QT_TRANSLATE_NOOP("PdfColorsPage", "Main Text"), "mainTextSwatch", 3 },
            { QT_TRANSLATE_NOOP("PdfColorsPage", "Alternate Text"), "alternateTextSwatch", 4 } },
        3 },
};

constexpr int kColumns = 3;
constexpr int kColumnWidth = 120;

// The scheme is seven colours one after the other: line main, line alternate, title text,
// main text, alternate text, fill main, fill alternate.
using Colors = std::array<std::uint32_t, 7>;
static_assert(sizeof(Colors) == sizeof(ColorScheme));

} // namespace

PdfColorsPage::PdfColorsPage(QWidget* parent)
    : SettingsPage(parent)
    , m_contents(new QWidget)
{
    auto* column = new QVBoxLayout(m_contents);
    for (const Group& group : kGroups) {
        auto* heading = new QLabel(tr(group.heading));
        column->addWidget(heading);
        auto* grid = new QGridLayout;
        grid->setContentsMargins(16, 0, 0, heading->fontMetrics().height() / 2);
        for (int i = 0; i < group.count; ++i) {
            const SwatchInfo& info = group.swatches[i];
            auto* swatch = new ColorSwatch;
            swatch->setObjectName(QLatin1String(info.objectName));
            swatch->setAccessibleName(tr(info.caption));
            auto* caption = new QLabel(tr(info.caption));
            caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            caption->setWordWrap(true);
            grid->addWidget(swatch, 0, i, Qt::AlignHCenter);
            grid->addWidget(caption, 1, i);
            m_swatches[info.index] = swatch;
            connect(swatch, &ColorSwatch::clicked, this, [this, swatch] { pick(swatch); });
        }
        // Swatches stay in even columns at the left, however wide the window.
        for (int i = 0; i < kColumns; ++i)
            grid->setColumnMinimumWidth(i, kColumnWidth);
        grid->setColumnStretch(kColumns, 1);
        column->addLayout(grid);
    }
    column->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ScrollablePage(m_contents));
}

void PdfColorsPage::load()
{
    ColorScheme scheme {};
    if (FAILED(ReadBlock(SettingId::PDFColorScheme, sizeof scheme, &scheme))) {
        // Without the scheme there is no colour to show or save.
        m_contents->hide();
        return;
    }
    Colors colors;
    std::memcpy(colors.data(), &scheme, sizeof scheme);
    for (std::size_t i = 0; i < colors.size(); ++i)
        m_swatches[i]->setColor(colors[i]);
    m_loaded = true;
}

void PdfColorsPage::pick(ColorSwatch* swatch)
{
    std::uint32_t color = swatch->color();
    if (ShowColorPicker(window(), color))
        swatch->setColor(color);
}

void PdfColorsPage::save()
{
    if (!m_loaded)
        return;
    Colors colors;
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = m_swatches[i]->color();
    ColorScheme scheme;
    std::memcpy(&scheme, colors.data(), sizeof scheme);
    // The page's last setting: as with those before it, one that cannot be stored keeps its
    // old value, which the page shows when it opens next.
    (void)WriteBlock(SettingId::PDFColorScheme, sizeof scheme, &scheme);
}

} // namespace fdx
