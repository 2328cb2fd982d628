#include "entry/gui/DescriptionFilter.h"

#include "entry/gui/EditorCommands.h"
#include "entry/gui/NameCommands.h"
#include "widgets/CommandProperty.h"
#include "widgets/TapAndHold.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <algorithm>
#include <utility>

namespace fdx {
namespace {

// The description holds at most this many characters, so a cut never takes more.
constexpr int kMaxCutChars = 250;

QAction* AddCommand(QMenu* menu, const QString& text, const char* objectName, int command, bool enabled)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(objectName));
    SetCommand(action, command);
    action->setEnabled(enabled);
    return action;
}

bool ClipboardHasText()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

} // namespace

DescriptionFilter::DescriptionFilter(QPlainTextEdit* description)
    : QObject(description)
    , m_edit(description)
{
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(kHoldMilliseconds);
    connect(&m_holdTimer, &QTimer::timeout, this, [this] { openHoldMenu(m_pressPos); });
    // Focus arrives at the edit, pointer events and context-menu requests at its viewport.
    description->installEventFilter(this);
    description->viewport()->installEventFilter(this);
}

bool DescriptionFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        if (watched != m_edit)
            break;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A press that brings the focus places the cursor after this, so a tap selects
        // everything once it is lifted, unless it dragged out a selection of its own.
        if (reason == Qt::MouseFocusReason)
            m_selectAllOnRelease = true;
        // Focus that only comes back with the window or from a menu or dialog is not the
        // user moving to the field: selecting all then would let the next key wipe out what
        // a command has just put in.
        else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_edit->selectAll();
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        saveSelection();
        if (mouse->button() == Qt::LeftButton) {
            m_pressPos = mouse->globalPosition().toPoint();
            m_holdTimer.start();
        }
        break;
    }
    case QEvent::MouseMove:
        // Moving turns the press into a drag that selects text, not a hold.
        if (m_holdTimer.isActive()
            && (static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_pressPos).manhattanLength()
                >= QApplication::startDragDistance())
            m_holdTimer.stop();
        break;
    case QEvent::MouseButtonRelease:
        m_holdTimer.stop();
        if (std::exchange(m_selectAllOnRelease, false)) {
            // After the field has handled the release itself.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!m_edit->textCursor().hasSelection())
                        m_edit->selectAll();
                },
                Qt::QueuedConnection);
        }
        break;
    case QEvent::ContextMenu: {
        auto* request = static_cast<QContextMenuEvent*>(event);
        // The menu key has no press of its own to have saved the selection.
        if (request->reason() != QContextMenuEvent::Mouse)
            saveSelection();
        openHoldMenu(request->globalPos());
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void DescriptionFilter::openHoldMenu(const QPoint& globalPos)
{
    m_holdTimer.stop();
    // A hold is not a tap: the text keeps the selection the menu's commands act on.
    m_selectAllOnRelease = false;
    auto* menu = new QMenu(m_edit);
    menu->setObjectName(QStringLiteral("holdMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    AddNameCommands(menu, [this](PeopleSource source) { emit namesAsked(source); });
    connect(AddCommand(menu, tr("Paste"), "pasteAction", kPasteCommand, ClipboardHasText()), &QAction::triggered, this,
        &DescriptionFilter::paste);
    connect(AddCommand(menu, tr("Cut"), "cutAction", kCutCommand, m_saved.end - m_saved.start > 0), &QAction::triggered, this,
        &DescriptionFilter::cut);
    menu->popup(globalPos);
}

void DescriptionFilter::paste()
{
    if (!ClipboardHasText())
        return;
    replaceSaved(QApplication::clipboard()->text());
}

void DescriptionFilter::cut()
{
    QClipboard* clipboard = QApplication::clipboard();
    // The clipboard is emptied even when there is nothing to cut.
    clipboard->clear();
    if (m_saved.end - m_saved.start <= 0)
        return;
    selectSaved();
    QTextCursor cursor = m_edit->textCursor();
    // The fragment keeps line breaks as "\n"; selectedText() would turn them into U+2029.
    clipboard->setText(cursor.selection().toPlainText().left(kMaxCutChars));
    cursor.removeSelectedText();
    m_edit->setTextCursor(cursor);
}

void DescriptionFilter::replaceSaved(const QString& text)
{
    selectSaved();
    m_edit->insertPlainText(text);
}

void DescriptionFilter::saveSelection()
{
    const QTextCursor cursor = m_edit->textCursor();
    m_saved = { cursor.selectionStart(), cursor.selectionEnd() };
}

void DescriptionFilter::selectSaved()
{
    // The text may have become shorter since the selection was saved.
    const int last = m_edit->document()->characterCount() - 1;
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(std::min(m_saved.start, last));
    cursor.setPosition(std::min(m_saved.end, last), QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
}

} // namespace fdx
