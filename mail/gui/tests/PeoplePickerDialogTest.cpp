/*
 * Runs the picker dialog against contact and calendar files in a temporary data folder, with
 * simulated mouse clicks on its rows and keys. The fixture keeps one owner window and one dialog;
 * open() builds the dialog and returns once its rows are in, so the files must be in place before
 * it is called. The last tests also drive the dialog without open(), to cancel it before it has
 * filled or to go through PickPeople.
 */
#include "mail/gui/PeoplePickerDialog.h"

#include "tests/fixtures/ListCheckBoxes.h"
#include "tests/fixtures/PeopleFixtures.h"
#include "tests/fixtures/TempEnvironment.h"
#include "tests/fixtures/TestApplication.h"
#include "widgets/CommandProperty.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace fdx {
namespace {

class PeoplePickerDialogTest : public test::TempEnvironment {
protected:
    static void SetUpTestSuite() { test::EnsureTestApplication(); }

    void SetUp() override
    {
        TempEnvironment::SetUp();
        m_window = std::make_unique<QWidget>();
        m_window->resize(480, 800);
    }

    void TearDown() override
    {
        // The window is the dialog's parent and would delete it too, so the dialog goes first;
        // that also ends its worker before the environment is taken down.
        m_dialog.reset();
        m_window.reset();
        TempEnvironment::TearDown();
    }

    void installSamples()
    {
        ASSERT_TRUE(test::CopyFolderTree(QStringLiteral(FDX_PEOPLE_DATA "/contacts"), dataHome() + QStringLiteral("/contacts")));
        ASSERT_TRUE(
            test::CopyFolderTree(QStringLiteral(FDX_PEOPLE_DATA "/calendars"), dataHome() + QStringLiteral("/calendars")));
    }

    // Opens the dialog shown and active, and waits until its worker has filled the list.
    PeoplePickerDialog& open(PeopleSource source)
    {
        // Replaces any dialog opened before, so a reference from an earlier call is no longer
        // valid.
        m_dialog = std::make_unique<PeoplePickerDialog>(source, m_window.get());
        QSignalSpy filled(m_dialog.get(), &PeoplePickerDialog::filled);
        m_dialog->show();
        m_dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
        // The rows may have come while the window was waited for; wait() would then sit out its 5
        // seconds for a second signal, so the count is looked at first. The spy misses nothing, as
        // the rows are posted and need the event loop to run.
        EXPECT_TRUE(filled.count() == 1 || filled.wait(5000));
        return *m_dialog;
    }

    static QStringList rows(const PeoplePickerDialog& dialog)
    {
        QStringList texts;
        for (int i = 0; i < dialog.list()->count(); ++i)
            texts.append(dialog.list()->item(i)->text());
        return texts;
    }

    static void press(QWidget* dialog, const char* key)
    {
        auto* button = dialog->findChild<QPushButton*>(QLatin1String(key));
        ASSERT_NE(button, nullptr) << key;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<PeoplePickerDialog> m_dialog;
};

TEST_F(PeoplePickerDialogTest, FillsTheWindowWithOneListOfCheckBoxesAndTwoKeys)
{
    installSamples();
    PeoplePickerDialog& dialog = open(PeopleSource::ContactNames);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Contacts"));
    EXPECT_EQ(dialog.size(), QSize(480, 800));
    QListWidget* list = dialog.findChild<QListWidget*>(QStringLiteral("ContactList"));
    ASSERT_EQ(list, dialog.list());
    EXPECT_EQ(list->width(), dialog.width());
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    for (int i = 0; i < list->count(); ++i) {
        EXPECT_TRUE(list->item(i)->flags() & Qt::ItemIsUserCheckable);
        EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked);
    }
    // The command numbers are written out, so a change to either constant's value fails here.
    const struct {
        const char* name;
        const char* text;
        int command;
    } keys[] = { { "cancelKey", "Cancel", 40003 }, { "submitKey", "Submit", 114 } };
    for (const auto& key : keys) {
        auto* button = dialog.findChild<QPushButton*>(QLatin1String(key.name));
        ASSERT_NE(button, nullptr) << key.name;
        EXPECT_EQ(button->text(), QLatin1String(key.text));
        EXPECT_EQ(button->property(kCommandProperty).toInt(), key.command);
    }
}

TEST_F(PeoplePickerDialogTest, ShowsTheReadersTextsInOrderButNoBlankOnes)
{
    installSamples();
    const struct {
        PeopleSource source;
        QStringList expected;
    } cases[] = {
        // The card without a name reads as " " and is not shown.
        { PeopleSource::ContactNames,
            { "Gus Olsen", "Dana Kim", "Emil Novak", "Farah Haddad", "Ann Lee", "Bob Marsh", QString::fromUtf8("Carla Díaz") } },
        { PeopleSource::MeetingAttendees,
            { "Dana Kim; Emil Novak", "Farah Haddad; Gus Olsen", "Ann Lee; Bob Marsh; carla.diaz@example.com" } },
    };
    for (const auto& c : cases) {
        // The trace prints the source as a number: 0 for the contacts, 1 for the meetings.
        SCOPED_TRACE(int(c.source));
        EXPECT_EQ(rows(open(c.source)), c.expected);
    }
}

TEST_F(PeoplePickerDialogTest, AReaderThatFailsLeavesTheListEmpty)
{
    // This test installs no samples for the readers. The dialog must still signal filled, and a
    // submit must still be accepted, with an empty text.
    for (PeopleSource source : { PeopleSource::ContactNames, PeopleSource::MeetingAttendees }) {
        SCOPED_TRACE(int(source));
        PeoplePickerDialog& dialog = open(source);
        EXPECT_EQ(dialog.list()->count(), 0);
        press(&dialog, "submitKey");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.picked().isEmpty());
    }
}

TEST_F(PeoplePickerDialogTest, SubmitJoinsTheCheckedRowsTopToBottom)
{
    installSamples();
    const struct {
        const char* what;
        QList<int> clicked;
        QString expected;
    } cases[] = {
        { "two rows, clicked bottom first", { 5, 1 }, "Dana Kim; Bob Marsh" },
        { "one row", { 6 }, QString::fromUtf8("Carla Díaz") },
        { "a row checked and unchecked again", { 0, 2, 0 }, "Emil Novak" },
        { "nothing", {}, "" },
    };
    // Submit walks the list from the top: the clicks on 5 and 1 give row 1, Dana Kim, before row
    // 5, Bob Marsh. In the third case the second click on row 0 clears it and leaves only row 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PeoplePickerDialog& dialog = open(PeopleSource::ContactNames);
        for (int row : c.clicked)
            test::ClickCheckBox(dialog.list(), row);
        press(&dialog, "submitKey");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.picked(), c.expected);
    }
}

TEST_F(PeoplePickerDialogTest, TheResultStopsAt254Characters)
{
    QByteArray cards;
    // The N property holds the last name first: 40 letters, then 38. Shown as first name, blank,
    // last name, each row is 38 + 1 + 40 = 79 characters.
    for (const char first : { 'a', 'b', 'c', 'd' })
        cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + QByteArray(40, first) + ";" + QByteArray(38, first) + "\r\nEND:VCARD\r\n";
    ASSERT_TRUE(QDir().mkpath(dataHome() + QStringLiteral("/contacts")));
    test::WriteFileBytes(dataHome() + QStringLiteral("/contacts/long.vcf"), cards);
    PeoplePickerDialog& dialog = open(PeopleSource::ContactNames);
    ASSERT_EQ(dialog.list()->count(), 4);
    for (int row = 0; row < 4; ++row)
        test::ClickCheckBox(dialog.list(), row);
    press(&dialog, "submitKey");
    // Three names of 79 characters and their separators take 243: the fourth is cut to 11.
    const QString name = QString(38, u'c') + u' ' + QString(40, u'c');
    EXPECT_EQ(dialog.picked().size(), 254);
    EXPECT_TRUE(dialog.picked().endsWith(name + QStringLiteral("; ") + QString(11, u'd')));
}

TEST_F(PeoplePickerDialogTest, CancelledWhileStillFillingEndsCleanly)
{
    QByteArray cards;
    for (int i = 0; i < 5000; ++i)
        cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Last;First" + QByteArray::number(i) + "\r\nEND:VCARD\r\n";
    ASSERT_TRUE(QDir().mkpath(dataHome() + QStringLiteral("/contacts")));
    test::WriteFileBytes(dataHome() + QStringLiteral("/contacts/many.vcf"), cards);
    // How far the worker gets before the cancel depends on scheduling, so the rounds may catch it
    // at different points.
    for (int round = 0; round < 3; ++round) {
        auto dialog = std::make_unique<PeoplePickerDialog>(PeopleSource::ContactNames, m_window.get());
        dialog->show();
        press(dialog.get(), "cancelKey");
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        // Waits for the worker to end; rows it has already posted go with the dialog.
        dialog.reset();
        // A fill that finished after the dialog went has nowhere to go.
        QTest::qWait(20);
    }
    // The dialog sets no limit of its own: that only 500 of the file's 5000 names arrive is the
    // reader's doing.
    EXPECT_EQ(rows(open(PeopleSource::ContactNames)).size(), 500);
}

TEST_F(PeoplePickerDialogTest, PickPeopleReportsWhetherTheUserSubmitted)
{
    installSamples();
    const struct {
        const char* key;
        bool submitted;
        QString picked;
    } cases[] = { { "submitKey", true, "Gus Olsen" }, { "cancelKey", false, "untouched" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // PickPeople blocks until the dialog ends, so the clicks are queued first and run inside
        // the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<PeoplePickerDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->list()->count() > 0; }, 5000));
            test::ClickCheckBox(dialog->list(), 0);
            press(dialog, c.key);
        });
        QString picked = QStringLiteral("untouched");
        EXPECT_EQ(PickPeople(m_window.get(), PeopleSource::ContactNames, picked), c.submitted);
        // Row 0 is checked in both cases, so the cancelled one shows that a check alone changes
        // nothing in the caller's text.
        EXPECT_EQ(picked, c.picked);
    }
}

} // namespace
} // namespace fdx
