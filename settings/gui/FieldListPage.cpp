/*
 * Edits a user-defined field's name and its list of entries, with a menu that opens on a context
 * request or a held press. InfoOf() supplies the setting, list and object names that belong to
 * m_field. load() fills the widgets; edits, new rows and moves then stay in them until save()
 * empties the stored list and writes the rows afresh, while a removal also reaches the stored list
 * at once. A press starts m_hold, and a drag or release stops it before the menu opens.
 */
#include "settings/gui/FieldListPage.h"

#include "platform/UserPrompt.h"
#include "settings/SettingsStore.h"
#include "settings/ValueLists.h"
#include "widgets/CommandProperty.h"
#include "widgets/TapAndHold.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace fdx {
namespace {

struct FieldInfo {
    SettingId name;
    const char16_t* list;
    HRESULT (*read)(QStringList&);
    const char* nameEdit;
    const char* options;
    const char* remove;
    int removeCommand;
};

const FieldInfo& InfoOf(UserField field)
{
    static const FieldInfo field1 { SettingId::ExpenseField1Name, kCategoriesList, ReadCategories, "field1NameEdit",
        "field1OptionsMenu", "field1RemoveItemAction", 242 };
    static const FieldInfo field2 { SettingId::ExpenseField2Name, kTypesList, ReadTypes, "field2NameEdit", "field2OptionsMenu",
        "field2RemoveItemAction", 243 };
    return field == UserField::Field1 ? field1 : field2;
}

// A removed entry is looked up by at most this much of its text.
constexpr int kRemovedTextChars = 250;

constexpr int kNewItemCommand = 252;
constexpr int kMoveUpCommand = 250;
constexpr int kMoveDownCommand = 251;

void Name(QAction* action, const char* objectName, int command)
{
    action->setObjectName(QLatin1String(objectName));
    SetCommand(action, command);
}

QListWidgetItem* MakeItem(const QString& text)
{
    auto* item = new QListWidgetItem(text);
    // List items are not editable by default; without that flag neither the edit triggers nor
    // editItem() would open an editor.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    return item;
}

} // namespace

FieldListPage::FieldListPage(UserField field, QWidget* parent)
    : SettingsPage(parent)
    , m_field(field)
    , m_name(new QLineEdit)
    , m_list(new QListWidget)
    , m_options(new QMenu(tr("Options"), this))
{
    const FieldInfo& info = InfoOf(field);
    m_name->setObjectName(QLatin1String(info.nameEdit));
    m_list->setObjectName(QStringLiteral("valueList"));
    m_name->setAccessibleName(field == UserField::Field1 ? tr("Field 1 name") : tr("Field 2 name"));
    m_list->setAccessibleName(field == UserField::Field1 ? tr("Categories") : tr("Types"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows tall enough to be picked with a finger.
    m_list->setSpacing(m_list->fontMetrics().height() / 4);
    m_list->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse events go to the list's viewport, not to the list itself, so the filter has to sit
    // there.
    m_list->viewport()->installEventFilter(this);

    m_options->setObjectName(QLatin1String(info.options));
    Name(m_options->addAction(tr("Remove Item"), this, &FieldListPage::removeItem), info.remove, info.removeCommand);
    Name(m_options->addAction(tr("New Item"), this, &FieldListPage::newItem), "newItemAction", kNewItemCommand);
    Name(m_options->addAction(tr("Move Up"), this, [this] { moveSelected(-1); }), "moveUpAction", kMoveUpCommand);
    Name(m_options->addAction(tr("Move Down"), this, [this] { moveSelected(1); }), "moveDownAction", kMoveDownCommand);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    layout->addWidget(m_list, 1);

    m_hold.setSingleShot(true);
    m_hold.setInterval(kHoldMilliseconds);
    connect(&m_hold, &QTimer::timeout, this, [this] { showOptions(m_list->viewport()->mapToGlobal(m_pressPosition)); });
    connect(m_list, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& position) { showOptions(m_list->viewport()->mapToGlobal(position)); });
}

void FieldListPage::load()
{
    const FieldInfo& info = InfoOf(m_field);
    QStringList entries;
    if (FAILED(info.read(entries)))
        return;
    // Rows are appended to what the list already holds, so this expects a list that is still
    // empty.
    for (const QString& entry : entries) {
        if (!entry.isEmpty())
            m_list->addItem(MakeItem(entry));
    }
    QString name;
    if (FAILED(ReadText(info.name, name)))
        return;
    m_name->setText(name);
}

void FieldListPage::save()
{
    const FieldInfo& info = InfoOf(m_field);
    // The list has to be emptied first: AddListValue() skips a text that is already there, which
    // would then keep its old number and its old place.
    if (FAILED(ClearValueList(info.list)))
        return;
    // Added from the last row up, the first row gets the highest number and so comes first
    // when the list is read again.
    for (int row = m_list->count() - 1; row >= 0; --row) {
        // Of two rows with the same text the lower one is added first and the upper one skipped,
        // so A, B, A reads back as B, A.
        const QString text = m_list->item(row)->text();
        if (!text.isEmpty() && FAILED(AddListValue(info.list, text)))
            return;
    }
    // The page's last setting: as with those before it, one that cannot be stored keeps its
    // old value, which the page shows when it opens next.
    (void)WriteText(info.name, m_name->text());
}

void FieldListPage::showOptions(const QPoint& globalPosition)
{
    // The timer and the context request both end here; stopping the timer keeps a hold still
    // running from opening the menu again.
    m_hold.stop();
    m_options->popup(globalPosition);
}

bool FieldListPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // Kept in viewport coordinates, both to measure later moves against and to place
                // the menu when the timer fires.
                m_pressPosition = mouse->position().toPoint();
                m_hold.start();
            }
            break;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Small jitter of a finger does not end the hold. The distance is the sum of both
            // axes: with a limit of 10, a move of 6 across and 4 down stops it.
            if ((mouse->position().toPoint() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance())
                m_hold.stop();
            break;
        }
        case QEvent::MouseButtonRelease:
            m_hold.stop();
            break;
        default:
            break;
        }
    }
    // The cases above only watch the events and do not consume them, so selecting and editing rows
    // are left to the usual handling.
    return SettingsPage::eventFilter(watched, event);
}

void FieldListPage::removeItem()
{
    // value(0) gives null when nothing is selected, where indexing an empty list would not be
    // allowed.
    QListWidgetItem* item = m_list->selectedItems().value(0);
    if (!item) {
        CurrentPrompt().showMessage(
            QString::fromUtf16(kSelectBeforeRemoveText), QStringLiteral("Message"), PromptIcon::Information);
        return;
    }
    // The entry leaves the stored list at once, as the user sees it go.
    const QString text = item->text().left(kRemovedTextChars);
    RegKey key;
    // Entries are stored under their text as the value name, so the text finds the one to delete.
    // The row goes even when that fails or the entry was never stored.
    if (!text.isEmpty() && SUCCEEDED(OpenSettingsSubkey(InfoOf(m_field).list, false, key)))
        key.deleteValue(text);
    // takeItem() hands ownership of the item to the caller, so it has to be deleted here.
    delete m_list->takeItem(m_list->row(item));
}

void FieldListPage::newItem()
{
    QListWidgetItem* item = MakeItem(QString());
    // The item must be in the list before it can be made current or edited. If its text stays
    // empty, save() leaves the row out.
    m_list->addItem(item);
    m_list->setCurrentItem(item);
    m_list->editItem(item);
}

void FieldListPage::moveSelected(int step)
{
    QListWidgetItem* item = m_list->selectedItems().value(0);
    if (!item)
        return;
    const int row = m_list->row(item);
    const int target = row + step;
    // The first row cannot move up nor the last one down; both stay where they are.
    if (target < 0 || target >= m_list->count())
        return;
    QListWidgetItem* neighbour = m_list->item(target);
    const QString text = item->text();
    // The texts change places, not the items. With A, B, C and B selected, a step of -1 gives B,
    // A, C.
    item->setText(neighbour->text());
    neighbour->setText(text);
    // The selection follows the moved text, so repeating the command carries the same entry
    // further.
    m_list->setCurrentItem(neighbour);
}

} // namespace fdx
