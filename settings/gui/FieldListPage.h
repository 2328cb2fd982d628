#pragma once

#include "settings/gui/SettingsPage.h"

#include <QPoint>
#include <QTimer>

class QLineEdit;
class QListWidget;
class QMenu;

namespace fdx {

inline constexpr char16_t kSelectBeforeRemoveText[] = u"Please select an item from the list before choosing \"Remove\".";

// The two user-defined fields of an expense.
enum class UserField { Field1, Field2 };

// A user-defined field's display name and the values the editor offers for it. The list is
// edited through the "Options" menu, opened by pressing and holding or by a right click.
class FieldListPage : public SettingsPage {
    Q_OBJECT
public:
    explicit FieldListPage(UserField field, QWidget* parent = nullptr);

    void load() override;
    void save() override;

    // The "Options" menu at a position of the screen.
    void showOptions(const QPoint& globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void removeItem();
    void newItem();
    // Swaps the selected row with the one `step` rows away and keeps it selected.
    void moveSelected(int step);

    UserField m_field;
    QLineEdit* m_name;
    QListWidget* m_list;
    QMenu* m_options;
    QTimer m_hold;
    QPoint m_pressPosition;
};

} // namespace fdx
