#pragma once

#include <QString>

class QCheckBox;
class QLayout;
class QVBoxLayout;
class QWidget;

namespace fdx {

class SettingsPage;

// Lays a page's controls out top to bottom, each label above its control so that the
// controls keep the full width on a narrow phone screen, inside a ScrollablePage so that a
// page taller than the window scrolls.
class PageColumn {
public:
    explicit PageColumn(SettingsPage* page);

    void addLabelled(const QString& label, QWidget* control);
    void addHeading(const QString& text);
    // A control under the last heading, set in from it.
    void addIndented(QWidget* control);
    void addIndented(QLayout* layout);
    QCheckBox* addCheckBox(const QString& text, const QString& objectName);
    void addWidget(QWidget* control);
    void addLayout(QLayout* layout);
    // Pushes the controls to the top and puts the column on the page.
    void finish();

private:
    SettingsPage* m_page;
    QWidget* m_contents;
    QVBoxLayout* m_layout;
};

} // namespace fdx
