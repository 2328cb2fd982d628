#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

#include <functional>
#include <vector>

class QTabWidget;

namespace fdx {

class SettingsPage;

inline constexpr char16_t kSettingsSheetTitle[] = u"Fendrix Settings";

// A sheet of settings pages, "Fendrix Settings": modal, filling its parent's window, with
// no apply and no cancel. Pages are made when first shown and all made pages save, in tab
// order, when the sheet closes.
class SettingsSheet : public QDialog {
    Q_OBJECT
public:
    struct PageEntry {
        QString caption; // the tab text, or the tab's tool tip when it has an icon
        QIcon icon;
        std::function<SettingsPage*()> make;
    };

    SettingsSheet(QWidget* parent, std::vector<PageEntry> pages, int startPosition);

    // The page at a position, made by now or not (null then).
    SettingsPage* pageAt(int position) const;
    QTabWidget* tabs() const { return m_tabs; }

    void done(int result) override;

private:
    void showPage(int position);

    QTabWidget* m_tabs;
    std::vector<PageEntry> m_entries;
    std::vector<SettingsPage*> m_pages;
    bool m_saved = false;
};

} // namespace fdx
