/*
 * Opens real message boxes through MessageBoxPrompt and checks what they show and what the prompt
 * returns. A prompt call blocks until its box is answered, so each test queues a zero-delay timer
 * before the call. That timer runs while the call is waiting, notes the box's contents and clicks
 * a button, which lets the call return. The test then compares the noted values, as the box itself
 * is no longer open.
 */
#include "app/MessageBoxPrompt.h"

#include "app/tests/StartupTestHelpers.h"
#include "tests/fixtures/TestApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace fdx {
namespace {

// Plain copies of the box's properties, so they can be compared after the box has closed.
struct SeenBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool onTop = false;
    bool modal = false;
    bool plainText = false;
};

// Once the box is up: notes what it shows and presses `answer`.
void AnswerNextBox(std::optional<SeenBox>& seen, QMessageBox::StandardButton answer)
{
    // Call this before the prompt, which blocks. `seen` is held by reference and must live until a
    // box has been answered.
    QTimer::singleShot(0, [&seen, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // No modal box is up yet, so the look is queued again. This matters when another
            // thread asks and its box may appear after the first timer has fired.
            AnswerNextBox(seen, answer);
            return;
        }
        // The copy comes before the click, since the click ends the box.
        seen = SeenBox { box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
            box->windowFlags().testFlag(Qt::WindowStaysOnTopHint), box->isModal(), box->textFormat() == Qt::PlainText };
        // `answer` must be one of the box's standard buttons, because button() returns null for
        // one it does not have.
        box->button(answer)->click();
    });
}

class StartupMessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureTestApplication(); }
    MessageBoxPrompt m_prompt;
};

TEST_F(StartupMessageBoxTest, MessageShowsTextTitleAndIconWithOneButton)
{
    const struct {
        PromptIcon icon;
        QMessageBox::Icon shown;
    } cases[] = {
        { PromptIcon::None, QMessageBox::NoIcon },
        { PromptIcon::Information, QMessageBox::Information },
        { PromptIcon::Warning, QMessageBox::Warning },
        { PromptIcon::Error, QMessageBox::Critical },
        { PromptIcon::Question, QMessageBox::Question },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.icon));
        std::optional<SeenBox> seen;
        AnswerNextBox(seen, QMessageBox::Ok);
        m_prompt.showMessage(QStringLiteral("Unable to sync expenses"), QStringLiteral("Error"), c.icon);
        // Reading an empty optional is undefined, so the test stops here if no box was noted.
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(seen->text, QStringLiteral("Unable to sync expenses"));
        EXPECT_EQ(seen->title, QStringLiteral("Error"));
        EXPECT_EQ(seen->icon, c.shown);
        EXPECT_EQ(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_TRUE(seen->onTop);
        EXPECT_TRUE(seen->modal);
        EXPECT_TRUE(seen->plainText);
    }
}

// "Open Folder" only where there is a folder to open and the desktop can open it.
TEST(StartupMessageBoxDetails, TheInformativeTextGoesUnderTheTextAndAFolderGetsItsKey)
{
    test::EnsureTestApplication();
    const struct {
        bool canOpenFolders;
        PromptDetails details;
        // The first two rows differ only in canOpenFolders, so that flag alone takes the key away.
        // The third can open folders and has a text, but its folder is empty, so no key is
        // expected.
        bool offered;
    } cases[] = {
        { true, { QStringLiteral("/home/me/Documents/Chart.xlsx"), QStringLiteral("/home/me/Documents") }, true },
        { false, { QStringLiteral("/home/me/Documents/Chart.xlsx"), QStringLiteral("/home/me/Documents") }, false },
        { true, { QStringLiteral("/gone/Chart.xlsx"), QString() }, false },
        { true, {}, false },
    };
    for (const auto& c : cases) {
        // The suffix tells the first two rows apart, as their text is the same.
        SCOPED_TRACE(c.details.informativeText.toStdString() + (c.canOpenFolders ? " can open" : ""));
        MessageBoxPrompt prompt(c.canOpenFolders);
        QString informative;
        bool offered = false;
        // Looks at the box directly, because SeenBox holds neither the informative text nor the
        // extra key. It looks once only, so the box must already be modal when the timer fires.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            informative = box->informativeText();
            // The key is found by its object name, so renaming it in the prompt makes `offered`
            // false in each row.
            offered = box->findChild<QAbstractButton*>(QStringLiteral("openFolderButton")) != nullptr;
            box->button(QMessageBox::Ok)->click();
        });
        prompt.showMessage(QStringLiteral("Failed to export XLSX."), QStringLiteral("Error"), PromptIcon::Error, c.details);
        EXPECT_EQ(informative, c.details.informativeText);
        EXPECT_EQ(offered, c.offered);
    }
}

TEST_F(StartupMessageBoxTest, QuestionAnswersWithTheButtonPressed)
{
    for (const bool yes : { true, false }) {
        std::optional<SeenBox> seen;
        AnswerNextBox(seen, yes ? QMessageBox::Yes : QMessageBox::No);
        EXPECT_EQ(m_prompt.askYesNo(QStringLiteral("Delete  it?"), QStringLiteral("Question"), PromptIcon::Question), yes);
        ASSERT_TRUE(seen.has_value());
        // The two spaces in the question must arrive unchanged.
        EXPECT_EQ(seen->text, QStringLiteral("Delete  it?"));
        EXPECT_EQ(seen->buttons, QMessageBox::Yes | QMessageBox::No);
    }
}

TEST_F(StartupMessageBoxTest, QuestionFromAnotherThreadIsAskedOnTheGuiThread)
{
    std::optional<SeenBox> seen;
    // A single-shot timer fires in the thread that made it, here the GUI thread, while askYesNo is
    // called from another.
    AnswerNextBox(seen, QMessageBox::Yes);
    bool answer = false;
    // The worker blocks in askYesNo while this thread serves the events that show and answer the
    // box. `answer` is read only after the worker has been joined, so it needs no lock.
    test::RunBesideEventLoop(
        [&] { answer = m_prompt.askYesNo(QStringLiteral("Sync?"), QStringLiteral("Question"), PromptIcon::Question); });
    EXPECT_TRUE(answer);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->title, QStringLiteral("Question"));
}

} // namespace
} // namespace fdx
