#pragma once

#include "mail/gui/PickPeople.h"

#include <QObject>
#include <QPoint>
#include <QTimer>

class QPlainTextEdit;

namespace fdx {

// The description field's touch behaviour: focusing it selects the whole text, so the first
// character typed replaces a placeholder; a press held for half a second (or a right click)
// opens a menu with the name-insertion commands, "Paste" and "Cut". The selection is saved
// when the pointer goes down, before the press moves the cursor, and Paste, Cut and the name
// insertion act on that saved selection. The names themselves are the editor's business: the
// menu only asks for them.
class DescriptionFilter : public QObject {
    Q_OBJECT
public:
    // Characters `start` up to, not including, `end`; both 0 until the first press.
    struct Selection {
        int start = 0;
        int end = 0;
    };

    explicit DescriptionFilter(QPlainTextEdit* description);

    Selection savedSelection() const { return m_saved; }

    // What the hold timer and a right click call: shows the menu at `globalPos`.
    void openHoldMenu(const QPoint& globalPos);

    void paste();
    void cut();

    // Selects the saved selection again (within the text as it is now).
    void selectSaved();
    // Replaces the saved selection by `text`.
    void replaceSaved(const QString& text);

signals:
    void namesAsked(PeopleSource source);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void saveSelection();

    QPlainTextEdit* m_edit;
    QTimer m_holdTimer;
    QPoint m_pressPos;
    Selection m_saved;
    bool m_selectAllOnRelease = false;
};

} // namespace fdx
