#include "entry/gui/tests/EditorTest.h"

#include "entry/gui/DescriptionFilter.h"
#include "mail/gui/PeoplePickerDialog.h"
#include "tests/fixtures/ListCheckBoxes.h"
#include "tests/fixtures/PeopleFixtures.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace fdx::test {
namespace {

// The editor over the sample address book and calendars: a hold menu's name command opens
// the "Contacts" dialog, which the test then works as a person does.
class InsertNamesTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(CopyFolderTree(QStringLiteral(FDX_PEOPLE_DATA "/contacts"), dataHome() + QStringLiteral("/contacts")));
        ASSERT_TRUE(CopyFolderTree(QStringLiteral(FDX_PEOPLE_DATA "/calendars"), dataHome() + QStringLiteral("/calendars")));
    }

    ExpenseEditorDialog& openWithDescription(const QString& description)
    {
        ExpenseRecord record = MakeRecord(1);
        SetRecordText(record.description, description);
        return open(store(record));
    }

    // Selects a range of the description as a drag would, then holds a finger on it until
    // the menu opens.
    static QMenu* holdDescription(ExpenseEditorDialog& dialog, int start, int end)
    {
        QPlainTextEdit* description = dialog.descriptionField();
        QTextCursor cursor = description->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        description->setTextCursor(cursor);
        const QPoint at(8, 8);
        QTest::mousePress(description->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QMenu* menu = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] { return (menu = description->findChild<QMenu*>(QStringLiteral("holdMenu"))) && menu->isVisible(); }, 3000);
        QTest::mouseRelease(description->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_TRUE(shown);
        return shown ? menu : nullptr;
    }

    static QMenu* holdBackground(ExpenseEditorDialog& dialog)
    {
        const QPoint background(dialog.width() / 2, dialog.height() - 120);
        QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, background);
        QMenu* menu = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] { return (menu = dialog.findChild<QMenu*>(QStringLiteral("backgroundHoldMenu"))) && menu->isVisible(); }, 3000);
        QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, background);
        EXPECT_TRUE(shown);
        return shown ? menu : nullptr;
    }

    // Taps the menu's command, then checks `rows` of the "Contacts" dialog once it is up and
    // filled and presses `key`; returns when the dialog has gone.
    static void pickFromMenu(QMenu* menu, const char* command, const QList<int>& rows, const char* key)
    {
        ASSERT_NE(menu, nullptr);
        QAction* action = menu->findChild<QAction*>(QLatin1String(command));
        ASSERT_NE(action, nullptr) << command;
        bool picked = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<PeoplePickerDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            // The offscreen platform does not activate a modal dialog as a window manager does.
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->list()->count() > 0; }, 5000));
            for (int row : rows)
                ClickCheckBox(dialog->list(), row);
            press(dialog, key);
            picked = true;
        });
        poll.start();
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        // The editor itself stays modal underneath.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return picked && !qobject_cast<PeoplePickerDialog*>(QApplication::activeModalWidget()); }, 10000));
    }
};

TEST_F(InsertNamesTest, CheckedNamesReplaceTheSelectionTheHoldSaved)
{
    ExpenseEditorDialog& dialog = openWithDescription(QStringLiteral("Dinner with ? after the fair"));
    // Rows 1 and 5 of the sample contacts: Dana Kim and Bob Marsh.
    pickFromMenu(holdDescription(dialog, 12, 13), "addContactsAction", { 5, 1 }, "submitKey");
    EXPECT_EQ(dialog.descriptionField()->toPlainText(), QStringLiteral("Dinner with Dana Kim; Bob Marsh after the fair"));

    // Back in the editor, typing goes on after the names instead of replacing the text.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_TRUE(dialog.descriptionField()->hasFocus());
    QTest::keyClicks(dialog.descriptionField(), QStringLiteral(" and Ann"));
    EXPECT_EQ(dialog.descriptionField()->toPlainText(), QStringLiteral("Dinner with Dana Kim; Bob Marsh and Ann after the fair"));
}

TEST_F(InsertNamesTest, MeetingAttendeesGoInAtACursorWithoutSelection)
{
    ExpenseEditorDialog& dialog = openWithDescription(QStringLiteral("Taxi for "));
    pickFromMenu(holdDescription(dialog, 9, 9), "addAttendeesAction", { 0 }, "submitKey");
    EXPECT_EQ(dialog.descriptionField()->toPlainText(), QStringLiteral("Taxi for Dana Kim; Emil Novak"));
}

TEST_F(InsertNamesTest, NothingCheckedOrCancelLeavesTheDescriptionAsItWas)
{
    const struct {
        const char* what;
        QList<int> rows;
        const char* key;
    } cases[] = { { "submit with nothing checked", {}, "submitKey" }, { "cancel", { 0, 1 }, "cancelKey" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpenseEditorDialog& dialog = openWithDescription(QStringLiteral("Dinner with ?"));
        pickFromMenu(holdDescription(dialog, 12, 13), "addContactsAction", c.rows, c.key);
        EXPECT_EQ(dialog.descriptionField()->toPlainText(), QStringLiteral("Dinner with ?"));
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_F(InsertNamesTest, FromTheBackgroundBeforeAnyHoldTheNamesGoAtTheStart)
{
    ExpenseEditorDialog& dialog = openWithDescription(QStringLiteral("lunch"));
    pickFromMenu(holdBackground(dialog), "addContactsAction", { 4 }, "submitKey");
    EXPECT_EQ(dialog.descriptionField()->toPlainText(), QStringLiteral("Ann Leelunch"));
}

TEST_F(InsertNamesTest, TheBackgroundMenuUsesTheSelectionOfTheLastDescriptionHold)
{
    ExpenseEditorDialog& dialog = openWithDescription(QStringLiteral("Lunch with X"));
    QMenu* menu = holdDescription(dialog, 11, 12);
    ASSERT_NE(menu, nullptr);
    menu->close();
    // The press on the background moves nothing in the description.
    pickFromMenu(holdBackground(dialog), "addAttendeesAction", { 1 }, "submitKey");
    EXPECT_EQ(dialog.descriptionField()->toPlainText(), QStringLiteral("Lunch with Farah Haddad; Gus Olsen"));
}

} // namespace
} // namespace fdx::test
