/*
 * Shows four sample amounts in the user's currency format and offers a button that starts the
 * desktop's region settings. The constructor only builds empty labels; showExamples fills them
 * each time activated runs, so they stay blank until then. Nothing passes through load or save,
 * and the settings program runs as a separate process that reports nothing back to the page.
 */
#include "settings/gui/HomeCurrencyPage.h"

#include "platform/UserPrompt.h"
#include "settings/Money.h"
#include "settings/gui/PageColumn.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>

namespace fdx {
namespace {

struct Example {
    std::int32_t whole;
    std::int32_t hundredths;
};
// The entries pair by index with the labels in m_examples, which also holds four, so the two
// counts must change together. They cover a four-digit whole part, a one-digit hundredths value, a
// zero whole part and a five-digit whole part.
constexpr std::array<Example, 4> kExamples = { { { 1234, 12 }, { 12, 5 }, { 0, 34 }, { 12345, 60 } } };

struct RegionSettings {
    const char* program;
    const char* argument;
};
// The region and format settings of the common desktops; the first found on PATH is used.
constexpr RegionSettings kRegionSettings[] = {
    { "gnome-control-center", "region" },
    { "systemsettings", "kcm_regionandlang" },
    { "systemsettings5", "kcm_formats" },
    { "cinnamon-settings", "region" },
};

} // namespace

HomeCurrencyPage::HomeCurrencyPage(QWidget* parent)
    : SettingsPage(parent)
    , m_openControlPanel(new QPushButton(tr("Open Control Panel")))
{
    PageColumn column(this);
    auto* text = new QLabel(QString::fromUtf16(kHomeCurrencyText));
    text->setObjectName(QStringLiteral("homeCurrencyText"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column.addWidget(text);
    for (std::size_t i = 0; i < m_examples.size(); ++i) {
        m_examples[i] = new QLabel;
        m_examples[i]->setObjectName(QStringLiteral("exampleLabel%1").arg(i + 1));
        m_examples[i]->setIndent(m_examples[i]->fontMetrics().averageCharWidth() * 4);
        column.addWidget(m_examples[i]);
    }
    m_openControlPanel->setObjectName(QStringLiteral("openControlPanelButton"));
    column.addWidget(m_openControlPanel);
    column.finish();

    connect(m_openControlPanel, &QPushButton::clicked, this, &HomeCurrencyPage::openControlPanel);
}

// The examples are shown on every activation, the first one included, and the page
// stores nothing.
void HomeCurrencyPage::load()
{
}

void HomeCurrencyPage::save()
{
}

void HomeCurrencyPage::activated()
{
    showExamples();
    m_openControlPanel->setFocus();
}

// A sample that cannot be formatted gets an empty label, which also clears the text of an earlier
// activation.
void HomeCurrencyPage::showExamples()
{
    for (std::size_t i = 0; i < m_examples.size(); ++i) {
        AmountText record;
        JoinAmount(record, kExamples[i].whole, kExamples[i].hundredths);
        m_examples[i]->setText(SUCCEEDED(FormatCurrencyText(record)) ? record.text : QString());
    }
}

void HomeCurrencyPage::openControlPanel()
{
    // An entry that is not found, or is found but fails to start, gives way to the next; the
    // message appears only once the whole table is used up.
    for (const RegionSettings& settings : kRegionSettings) {
        const QString program = QStandardPaths::findExecutable(QLatin1String(settings.program));
        if (program.isEmpty())
            continue;
        if (QProcess::startDetached(program, { QLatin1String(settings.argument) }))
            return;
    }
    CurrentPrompt().showMessage(QString::fromUtf16(kControlPanelFailedText), QStringLiteral("Error"), PromptIcon::Error);
}

} // namespace fdx
