/*
 * Covers the two pages that edit a list of values together with the name of the field the list
 * belongs to. The same page behaviour is run over both rows of kFields, which pair a sheet
 * position with its settings, menu and default entries. Actions are triggered by object name, the
 * visible rows are compared through rows(), and the stored list is read with Stored(). The time of
 * that read is part of the test: a removal shows in the store at once, while order and new items
 * are checked after the sheet closes.
 */
#include "settings/gui/tests/MainSheetTest.h"

#include "settings/SettingsStore.h"
#include "settings/ValueLists.h"
#include "tests/fixtures/RecordingPrompt.h"
#include "widgets/CommandProperty.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>

namespace fdx {
namespace {

// Everything that differs between the two list pages. A test that loops over this table must not
// hard-code a name from one page; the actions for adding and moving have the same names on both.
struct Field {
    int position;
    const char* nameEdit;
    SettingId nameSetting;
    const char16_t* list;
    const char* menu;
    const char* remove;
    int removeCommand;
    QStringList freshEntries;
    const char* freshName;
};

// The order is relied on: tests that use the categories page alone take their expected entries
// from index 0.
const Field kFields[] = {
    { kField1ListPosition, "field1NameEdit", SettingId::ExpenseField1Name, kCategoriesList, "field1OptionsMenu",
        "field1RemoveItemAction", 242, { "Meals", "Transportation", "Hotels", "Incidentals" }, "Category" },
    { kField2ListPosition, "field2NameEdit", SettingId::ExpenseField2Name, kTypesList, "field2OptionsMenu",
        "field2RemoveItemAction", 243, { "Personal", "Business" }, "Type" },
};

class FieldListPageTest : public test::MainSheetTest {
protected:
    QListWidget* list() const { return find<QListWidget>("valueList"); }

    QStringList rows() const
    {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row)
            texts.append(list()->item(row)->text());
        return texts;
    }

    // Triggers the action directly, so the options menu does not have to be open.
    void choose(const char* action) const { find<QAction>(action)->trigger(); }

    // The line edit in which a row's label is being edited, if any.
    QLineEdit* labelEditor() const
    {
        // The item view puts its editors into the viewport. A closed editor may stay there until
        // its deferred deletion has run, so a hidden one must not be taken for an edit in
        // progress.
        for (QLineEdit* editor : list()->viewport()->findChildren<QLineEdit*>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    // Each case of a table starts from the default list.
    static void ForgetList(QStringView listName)
    {
        RegKey key;
        ASSERT_TRUE(SUCCEEDED(OpenSettingsKey(key)));
        // The result is ignored on purpose, as the list need not exist yet when the first case
        // runs.
        key.deleteTree(listName);
    }

    static QStringList Stored(QStringView listName)
    {
        QStringList entries;
        EXPECT_TRUE(SUCCEEDED(ReadValueList(listName, entries)));
        return entries;
    }
};

TEST_F(FieldListPageTest, ClosingAnUnchangedPageKeepsTheListAndItsOrder)
{
    for (const Field& field : kFields) {
        open(field.position);
        EXPECT_EQ(rows(), field.freshEntries) << field.menu;
        EXPECT_EQ(find<QLineEdit>(field.nameEdit)->text(), QLatin1String(field.freshName));
        close();
        // Closing may write the list back, but the defaults must come out complete and in their
        // original order.
        EXPECT_EQ(Stored(field.list), field.freshEntries) << field.menu;
    }
}

TEST_F(FieldListPageTest, ARenamedFieldIsStored)
{
    for (const Field& field : kFields) {
        open(field.position);
        retype(find<QLineEdit>(field.nameEdit), QStringLiteral("Project"));
        close();
        QString name;
        ASSERT_TRUE(SUCCEEDED(ReadText(field.nameSetting, name)));
        EXPECT_EQ(name, QStringLiteral("Project")) << field.nameEdit;
    }
}

TEST_F(FieldListPageTest, MovingARowSwapsItWithItsNeighbourAndKeepsItSelected)
{
    struct Case {
        int selected; // -1 for no selection
        const char* action;
        QStringList rows;
        int selectedAfter;
    };
    // From row 1, moving up exchanges "Transportation" with "Meals" and the selection follows to
    // row 0; moving down takes it to row 2. The first row cannot go up nor the last one down, and
    // both stay selected. Without a selection nothing moves and nothing becomes selected.
    const Case cases[] = {
        { 1, "moveUpAction", { "Transportation", "Meals", "Hotels", "Incidentals" }, 0 },
        { 1, "moveDownAction", { "Meals", "Hotels", "Transportation", "Incidentals" }, 2 },
        { 0, "moveUpAction", { "Meals", "Transportation", "Hotels", "Incidentals" }, 0 },
        { 3, "moveDownAction", { "Meals", "Transportation", "Hotels", "Incidentals" }, 3 },
        { -1, "moveUpAction", { "Meals", "Transportation", "Hotels", "Incidentals" }, -1 },
        { -1, "moveDownAction", { "Meals", "Transportation", "Hotels", "Incidentals" }, -1 },
    };
    for (const Case& c : cases) {
        // A previous case has stored its reordered list, so without this the next one would start
        // from the wrong rows.
        ForgetList(kCategoriesList);
        open(kField1ListPosition);
        if (c.selected >= 0)
            list()->setCurrentRow(c.selected);
        choose(c.action);
        EXPECT_EQ(rows(), c.rows) << c.action << " from " << c.selected;
        const QList<QListWidgetItem*> selected = list()->selectedItems();
        // Asks for the selected item rather than the current row, since a list can have a current
        // row that is not selected. An empty selection is mapped to -1 to match the table.
        EXPECT_EQ(selected.isEmpty() ? -1 : list()->row(selected[0]), c.selectedAfter) << c.action << " from " << c.selected;
        close();
        EXPECT_EQ(Stored(kCategoriesList), c.rows) << "the list is stored in the order shown";
    }
}

TEST_F(FieldListPageTest, RemovingWithoutASelectionOnlyTellsTheUser)
{
    // Created before the action runs, so that the message is recorded and can be examined instead
    // of waiting for a user.
    test::RecordingPrompt prompt;
    open(kField1ListPosition);
    choose("field1RemoveItemAction");
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("Please select an item from the list before choosing \"Remove\"."));
    EXPECT_EQ(prompt.shown()[0].title, QStringLiteral("Message"));
    EXPECT_EQ(rows(), kFields[0].freshEntries);
    // Read while the sheet is still open, because a removal would reach the store immediately.
    EXPECT_EQ(Stored(kCategoriesList), kFields[0].freshEntries);
}

TEST_F(FieldListPageTest, ARemovedItemLeavesTheStoredListAtOnce)
{
    for (const Field& field : kFields) {
        open(field.position);
        list()->setCurrentRow(0);
        choose(field.remove);
        // Row 0 was selected, so what remains is the default list from its second entry on, for
        // example "Business" alone on the types page.
        const QStringList rest = field.freshEntries.mid(1);
        EXPECT_EQ(rows(), rest) << field.remove;
        EXPECT_EQ(Stored(field.list), rest) << field.remove << " before the sheet closes";
    }
}

TEST_F(FieldListPageTest, ANewItemIsEditedInPlaceAndStoredOnlyWithText)
{
    open(kField2ListPosition);
    choose("newItemAction");
    ASSERT_EQ(list()->count(), 3);
    // The types list starts with two entries, so the new row is appended at index 2 and becomes
    // the current one.
    EXPECT_EQ(list()->currentRow(), 2);
    QLineEdit* editor = labelEditor();
    ASSERT_NE(editor, nullptr) << "the new row's label is being edited";
    QTest::keyClicks(editor, QStringLiteral("Client"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The list takes the text through a queued call.
    QCoreApplication::processEvents();
    EXPECT_EQ(list()->item(2)->text(), QStringLiteral("Client"));
    EXPECT_EQ(labelEditor(), nullptr);
    choose("newItemAction");
    ASSERT_NE(labelEditor(), nullptr);
    // Escape ends the edit without taking any text, which leaves a row with an empty label.
    QTest::keyClick(labelEditor(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(list()->count(), 4) << "a cancelled edit leaves the empty row";
    close();
    // Four rows are on screen but three are stored: the row without text is dropped when the list
    // is written.
    EXPECT_EQ(Stored(kTypesList), (QStringList { "Personal", "Business", "Client" }));
}

TEST_F(FieldListPageTest, ARightClickOpensTheOptionsMenu)
{
    for (const Field& field : kFields) {
        open(field.position);
        QWidget* viewport = list()->viewport();
        // The event goes to the viewport, which is the widget that receives mouse events over the
        // rows. It carries the position both in the viewport's own coordinates and in global ones,
        // as a real right click would.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(viewport, &click);
        auto* menu = find<QMenu>(field.menu);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isVisible()) << field.menu;
        EXPECT_EQ(menu->title(), QStringLiteral("Options"));
        QStringList actions;
        QStringList names;
        QList<int> commands;
        // The menu is read in display order, so the three comparisons below also fix the order of
        // the items and which command number belongs to which text.
        for (QAction* action : menu->actions()) {
            actions.append(action->text());
            names.append(action->objectName());
            commands.append(action->property(kCommandProperty).toInt());
        }
        EXPECT_EQ(actions, (QStringList { "Remove Item", "New Item", "Move Up", "Move Down" }));
        EXPECT_EQ(names, (QStringList { field.remove, "newItemAction", "moveUpAction", "moveDownAction" }));
        // The remove command differs between the pages, 242 or 243, while adding and moving share
        // their numbers.
        EXPECT_EQ(commands, (QList<int> { field.removeCommand, 252, 250, 251 }));
        // An open popup would still be on screen when the next field's page is opened.
        menu->hide();
    }
}

} // namespace
} // namespace fdx
