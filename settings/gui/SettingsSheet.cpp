#include "settings/gui/SettingsSheet.h"

#include "settings/gui/SettingsPage.h"
#include "widgets/SoftKeyBar.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace fdx {

SettingsSheet::SettingsSheet(QWidget* parent, std::vector<PageEntry> pages, int startPosition)
    : QDialog(parent)
    , m_tabs(new QTabWidget(this))
    , m_entries(std::move(pages))
    , m_pages(m_entries.size(), nullptr)
{
    setWindowTitle(QString::fromUtf16(kSettingsSheetTitle));
    setModal(true);
    setObjectName(QStringLiteral("settingsSheet"));
    m_tabs->setObjectName(QStringLiteral("settingsTabs"));
    m_tabs->setDocumentMode(true);
    m_tabs->setUsesScrollButtons(true);
    for (const PageEntry& entry : m_entries) {
        // A placeholder holds each tab's place until its page is first shown.
        auto* holder = new QWidget;
        holder->setLayout(new QVBoxLayout);
        holder->layout()->setContentsMargins(0, 0, 0, 0);
        const int index
            = entry.icon.isNull() ? m_tabs->addTab(holder, entry.caption) : m_tabs->addTab(holder, entry.icon, QString());
        if (!entry.icon.isNull()) {
            m_tabs->setTabToolTip(index, entry.caption);
            // A screen reader cannot read the picture.
            m_tabs->tabBar()->setAccessibleTabName(index, entry.caption);
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs, 1);
    // A sheet has no soft keys of its own; the bar holds only the key that closes it.
    auto* keys = new SoftKeyBar(this);
    keys->setRightKey(tr("Done"), QStringLiteral("doneKey"));
    connect(keys, &SoftKeyBar::rightPressed, this, &QDialog::accept);
    layout->addWidget(keys);

    const int start = startPosition >= 0 && startPosition < int(m_entries.size()) ? startPosition : 0;
    m_tabs->setCurrentIndex(start);
    showPage(start);
    connect(m_tabs, &QTabWidget::currentChanged, this, &SettingsSheet::showPage);
    if (parent)
        resize(parent->window()->size());
}

SettingsPage* SettingsSheet::pageAt(int position) const
{
    return position >= 0 && position < int(m_pages.size()) ? m_pages[position] : nullptr;
}

void SettingsSheet::showPage(int position)
{
    if (position < 0 || position >= int(m_pages.size()))
        return;
    if (!m_pages[position]) {
        SettingsPage* page = m_entries[position].make();
        m_pages[position] = page;
        m_tabs->widget(position)->layout()->addWidget(page);
        page->load();
    }
    m_pages[position]->activated();
}

void SettingsSheet::done(int result)
{
    // Whatever closes the sheet, the pages that were made keep what the user left in them.
    if (!m_saved) {
        m_saved = true;
        for (SettingsPage* page : m_pages) {
            if (page)
                page->save();
        }
    }
    QDialog::done(result);
}

} // namespace fdx
