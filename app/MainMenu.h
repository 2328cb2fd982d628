#pragma once

#include <QMenu>

namespace fdx {

inline constexpr char16_t kChartByPrefix[] = u"By ";

// The menu of the right soft key, "Menu": About, Settings, the backup, report and chart
// submenus and the list commands. The chart items carry the names of the two user fields,
// read anew each time the menu opens.
class MainMenu : public QMenu {
    Q_OBJECT
public:
    explicit MainMenu(QWidget* parent = nullptr);

    // The item of a command, or null.
    QAction* command(int number) const;

signals:
    void commandTriggered(int command);

private:
    QAction* addCommand(QMenu* menu, const QString& text, const char* objectName, int command);
    void nameChartItems();
};

} // namespace fdx
