/*
 * Exercises a DescriptionFilter on a real text field: selecting the text as focus arrives, opening
 * the hold menu, and running the menu's commands. The fixture starts with the focus on a second
 * field, so moving it to the description is a real change that delivers a focus event. Hold tests
 * go through one helper that sets a selection, presses, and opens the menu before the release;
 * they then read the saved selection or look up the menu's actions by object name. The clipboard
 * is shared by the whole process, so it is cleared on both sides of each test.
 */
#include "entry/gui/DescriptionFilter.h"

#include "entry/gui/EditorCommands.h"
#include "tests/fixtures/TestApplication.h"
#include "widgets/CommandProperty.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <iterator>

namespace fdx {
namespace {

// The dialog is held by value and both fields are its Qt children, so they are destroyed with it
// and the raw pointers own nothing.
class DescriptionFilterTest : public ::testing::Test {
protected:
    // Runs before the first fixture object is built. That order matters because the QDialog member
    // cannot be constructed without a QApplication.
    static void SetUpTestSuite() { test::EnsureTestApplication(); }

    void SetUp() override
    {
        QApplication::clipboard()->clear();
        m_dialog.resize(240, 320);
        m_vendor = new QLineEdit(&m_dialog);
        m_vendor->setGeometry(32, 5, 205, 21);
        m_description = new QPlainTextEdit(QStringLiteral("[no description]"), &m_dialog);
        m_description->setGeometry(32, 110, 124, 72);
        m_filter = new DescriptionFilter(m_description);
        m_dialog.show();
        m_dialog.activateWindow();
        // Focus events reach only an active window. A fatal failure here makes gtest skip the test
        // body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
        // Leaves the description unfocused, which is the starting state the focus and tap tests
        // rely on.
        m_vendor->setFocus();
    }

    void TearDown() override
    {
        // A test may end with its menu still there. Deleting a QObject also takes it off its
        // parent's child list, so the field does not delete it again.
        if (QMenu* menu = holdMenu())
            delete menu;
        QApplication::clipboard()->clear();
    }

    // Selects `length` characters from `start`, then holds a finger on the text: the press
    // reaches the field (moving its cursor) before the hold is recognised.
    void holdAfterSelecting(int start, int length)
    {
        // textCursor() returns a copy, so the change takes effect only through setTextCursor
        // below. The first setPosition puts the anchor at `start`; a length of 0 leaves a bare
        // cursor there.
        QTextCursor cursor = m_description->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        m_description->setTextCursor(cursor);
        const QPoint at(10, 10);
        QTest::mousePress(m_description->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // Called directly instead of waiting for a hold to be timed, and between press and
        // release, while the finger would still be down.
        m_filter->openHoldMenu(m_description->viewport()->mapToGlobal(at));
        QTest::mouseRelease(m_description->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // Searches on each call instead of caching, so it gives null before the first hold and after
    // the menu has been deleted.
    QMenu* holdMenu() { return m_description->findChild<QMenu*>(QStringLiteral("holdMenu")); }

    // Null means either that there is no menu or that it has no action of this name. Tests that
    // expect an action can assert on the one result.
    QAction* command(const char* name)
    {
        QMenu* menu = holdMenu();
        return menu ? menu->findChild<QAction*>(QLatin1String(name)) : nullptr;
    }

    QDialog m_dialog;
    QLineEdit* m_vendor = nullptr;
    QPlainTextEdit* m_description = nullptr;
    DescriptionFilter* m_filter = nullptr;
};

TEST_F(DescriptionFilterTest, FocusSelectsTheWholeTextSoTypingReplacesIt)
{
    const Qt::FocusReason reasons[] = { Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::OtherFocusReason };
    for (Qt::FocusReason reason : reasons) {
        SCOPED_TRACE(reason);
        // Each round puts the text back and moves the focus away, since the previous one left
        // "Taxi" in a focused field, and focusing that again would send no event.
        m_description->setPlainText(QStringLiteral("[no description]"));
        m_vendor->setFocus();
        m_description->setFocus(reason);
        EXPECT_EQ(m_description->textCursor().selectedText(), QStringLiteral("[no description]"));
        QTest::keyClicks(m_description, QStringLiteral("Taxi"));
        EXPECT_EQ(m_description->toPlainText(), QStringLiteral("Taxi"));
    }
}

TEST_F(DescriptionFilterTest, FocusThatComesBackWithTheWindowOrFromAMenuKeepsTheCursor)
{
    for (Qt::FocusReason reason : { Qt::ActiveWindowFocusReason, Qt::PopupFocusReason }) {
        SCOPED_TRACE(reason);
        m_description->setPlainText(QStringLiteral("Dinner with Ann"));
        // The cursor waits at the end without a selection. Had the focus selected everything,
        // typing would leave only " and Bo".
        m_description->moveCursor(QTextCursor::End);
        m_vendor->setFocus();
        m_description->setFocus(reason);
        EXPECT_FALSE(m_description->textCursor().hasSelection());
        QTest::keyClicks(m_description, QStringLiteral(" and Bo"));
        EXPECT_EQ(m_description->toPlainText(), QStringLiteral("Dinner with Ann and Bo"));
    }
}

TEST_F(DescriptionFilterTest, ATapThatBringsTheFocusSelectsTheWholeTextButADragKeepsItsOwn)
{
    QTest::mouseClick(m_description->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 8));
    ASSERT_TRUE(m_description->hasFocus());
    // Polled for up to a second, so the check holds whether the selection is made within the click
    // or by a later event.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_description->textCursor().selectedText() == u"[no description]"; }, 1000));
    QTest::keyClicks(m_description, QStringLiteral("Ferry"));
    EXPECT_EQ(m_description->toPlainText(), QStringLiteral("Ferry"));

    // A tap on the field that already has the focus places the cursor as usual.
    QTest::mouseClick(m_description->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 8));
    // Lets queued events run first, so that a late select-all would be caught by the check below.
    QTest::qWait(20);
    EXPECT_FALSE(m_description->textCursor().hasSelection());

    m_description->setPlainText(QStringLiteral("Taxi to the airport"));
    m_vendor->setFocus();
    QTest::mousePress(m_description->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 8));
    QTest::mouseMove(m_description->viewport(), QPoint(30, 8));
    QTest::mouseRelease(m_description->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 8));
    QTest::qWait(20);
    // Going from x = 2 to x = 30 covers only part of the text. Both checks are needed: one shows
    // that the drag's selection survived, the other that it was not widened to the whole text.
    EXPECT_TRUE(m_description->textCursor().hasSelection());
    EXPECT_NE(m_description->textCursor().selectedText(), QStringLiteral("Taxi to the airport"));
}

TEST_F(DescriptionFilterTest, HoldOnAnUnfocusedFieldSavesTheSelectionItHadBefore)
{
    // The press gives the focus and places the cursor; what it saves is the older selection.
    holdAfterSelecting(1, 2);
    EXPECT_TRUE(m_description->hasFocus());
    EXPECT_FALSE(m_description->textCursor().hasSelection());
    // The end is exclusive: two characters from position 1 are saved as 1 to 3, although the press
    // has already collapsed the selection in the field.
    EXPECT_EQ(m_filter->savedSelection().start, 1);
    EXPECT_EQ(m_filter->savedSelection().end, 3);
}

TEST_F(DescriptionFilterTest, HoldMenuOffersTheCommandsInOrder)
{
    holdAfterSelecting(0, 0);
    QMenu* menu = holdMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    struct Entry {
        const char* name;
        int command;
        const char* text;
    };
    // The table is in menu order, because the loop compares entry i with action i.
    const Entry entries[] = {
        { "addAttendeesAction", kAddAttendeesCommand, "Add recent meeting attendees" },
        { "addContactsAction", kAddContactsCommand, "Add names from contacts" },
        { "pasteAction", kPasteCommand, "Paste" },
        { "cutAction", kCutCommand, "Cut" },
    };
    const QList<QAction*> actions = menu->actions();
    // Fatal, because the loop below indexes `actions` by the table's size.
    ASSERT_EQ(actions.size(), std::size(entries));
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        SCOPED_TRACE(entries[i].name);
        EXPECT_EQ(actions[i]->objectName(), QLatin1String(entries[i].name));
        EXPECT_EQ(actions[i]->property(kCommandProperty).toInt(), entries[i].command);
        EXPECT_EQ(actions[i]->text(), QLatin1String(entries[i].text));
    }
    // The hold saved no characters, yet both name commands are enabled: unlike Cut, they need no
    // selection.
    EXPECT_TRUE(command("addAttendeesAction")->isEnabled());
    EXPECT_TRUE(command("addContactsAction")->isEnabled());
}

TEST_F(DescriptionFilterTest, TheNameCommandsAskForTheirSourceOnceTheMenuHasGone)
{
    const struct {
        const char* action;
        PeopleSource source;
    } cases[] = { { "addAttendeesAction", PeopleSource::MeetingAttendees }, { "addContactsAction", PeopleSource::ContactNames } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // A new spy for each case starts at zero, so a signal from the previous round cannot count
        // for this one.
        QSignalSpy asked(m_filter, &DescriptionFilter::namesAsked);
        holdAfterSelecting(0, 0);
        QMenu* menu = holdMenu();
        ASSERT_NE(menu, nullptr);
        // Clicks the action's rectangle rather than calling trigger(), so the menu handles the
        // mouse and closes as it would for a user.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(command(c.action)).center());
        EXPECT_EQ(asked.count(), 0) << "not while the menu handles its click";
        // wait() runs the event loop, which is where the deferred signal is delivered.
        ASSERT_TRUE(asked.wait(1000));
        EXPECT_EQ(asked.takeFirst().at(0).value<PeopleSource>(), c.source);
    }
}

TEST_F(DescriptionFilterTest, CutIsOfferedOnlyForASelectionSavedAtThePress)
{
    struct Case {
        int start;
        int length;
        bool cutEnabled;
    };
    // A bare cursor enables nothing, wherever it stands. The last case covers all 16 characters of
    // "[no description]".
    const Case cases[] = { { 0, 0, false }, { 5, 0, false }, { 1, 2, true }, { 0, 16, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "+" << c.length);
        holdAfterSelecting(c.start, c.length);
        EXPECT_EQ(m_filter->savedSelection().start, c.start);
        EXPECT_EQ(m_filter->savedSelection().end, c.start + c.length);
        ASSERT_NE(command("cutAction"), nullptr);
        EXPECT_EQ(command("cutAction")->isEnabled(), c.cutEnabled);
        // Without this the next round's lookup could find this menu, with the enabled states of
        // the old selection.
        delete holdMenu();
    }
}

TEST_F(DescriptionFilterTest, PasteIsOfferedOnlyWithTextOnTheClipboard)
{
    struct Case {
        bool putText;
        bool pasteEnabled;
    };
    const Case cases[] = { { false, false }, { true, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.putText);
        QApplication::clipboard()->clear();
        if (c.putText)
            QApplication::clipboard()->setText(QStringLiteral("lunch"));
        // The clipboard has its final contents before the menu opens, so the Paste state checked
        // below belongs to this case.
        holdAfterSelecting(0, 0);
        ASSERT_NE(command("pasteAction"), nullptr);
        EXPECT_EQ(command("pasteAction")->isEnabled(), c.pasteEnabled);
        delete holdMenu();
    }
}

TEST_F(DescriptionFilterTest, PasteReplacesTheSavedSelection)
{
    m_description->setPlainText(QStringLiteral("Dinner with Ann"));
    QApplication::clipboard()->setText(QStringLiteral("Lunch"));
    // Saves 0 to 6, the word "Dinner". The press then moves the live cursor, so a paste that used
    // it would leave "Dinner" in the text.
    holdAfterSelecting(0, 6);
    command("pasteAction")->trigger();
    EXPECT_EQ(m_description->toPlainText(), QStringLiteral("Lunch with Ann"));
}

TEST_F(DescriptionFilterTest, CutMovesTheSavedSelectionToTheClipboard)
{
    m_description->setPlainText(QStringLiteral("Dinner\nwith Ann"));
    // Positions 4 to 11 hold "er", the line break at 6 and "with", which leaves "Dinn" and " Ann".
    holdAfterSelecting(4, 7);
    command("cutAction")->trigger();
    // QTextCursor::selectedText() gives a paragraph break as U+2029, so this also checks that the
    // clipboard receives an ordinary newline.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("er\nwith"));
    EXPECT_EQ(m_description->toPlainText(), QStringLiteral("Dinn Ann"));
}

TEST_F(DescriptionFilterTest, CutWithNothingSavedOnlyEmptiesTheClipboard)
{
    QApplication::clipboard()->setText(QStringLiteral("old"));
    holdAfterSelecting(3, 0);
    // Called directly because Cut is disabled in the menu when nothing is selected, and triggering
    // a disabled action does nothing. The old clipboard text is lost even so.
    m_filter->cut();
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    EXPECT_EQ(m_description->toPlainText(), QStringLiteral("[no description]"));
}

TEST_F(DescriptionFilterTest, RightClickOpensTheMenuInsteadOfTheStandardOne)
{
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 10), m_description->viewport()->mapToGlobal(QPoint(10, 10)));
    // sendEvent delivers synchronously, so the menu has to exist on return. It is found by its
    // object name, which tells it from the text field's standard menu.
    QApplication::sendEvent(m_description->viewport(), &request);
    ASSERT_NE(holdMenu(), nullptr);
    EXPECT_EQ(holdMenu()->actions().size(), 4);
}

} // namespace
} // namespace fdx
