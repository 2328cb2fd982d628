/*
 * Drives a SoftKeyBar through real key events in a shown, active window and checks which press
 * signals come out. The fixture rebuilds the window for each test and leaves the focus on a button
 * outside the bar, so a function key has to reach the bar without the bar holding the focus. The
 * tests then set up one or both keys, attach signal spies, and send F1 or F2.
 */
#include "widgets/SoftKeyBar.h"

#include "tests/fixtures/TestApplication.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace fdx {
namespace {

class SoftKeyBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureTestApplication(); }

    void SetUp() override
    {
        m_bar = new SoftKeyBar(&m_window);
        auto* layout = new QVBoxLayout(&m_window);
        // Something else has the focus, as the list or a field does in the program's windows.
        m_other = new QPushButton(QStringLiteral("Other"), &m_window);
        layout->addWidget(m_other);
        layout->addWidget(m_bar);
        m_window.show();
        m_window.activateWindow();
        // Key events and focus depend on an active window; a fatal failure here also keeps the
        // test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        QTest::mouseClick(m_other, Qt::LeftButton);
    }

    QWidget m_window;
    SoftKeyBar* m_bar = nullptr;
    QPushButton* m_other = nullptr;
};

TEST_F(SoftKeyBarTest, FunctionKeysPressTheSoftKeysShownAndTellTheirBindings)
{
    m_bar->setLeftKey(QStringLiteral("Cancel"), QStringLiteral("cancelKey"));
    m_bar->setRightKey(QStringLiteral("Submit"), QStringLiteral("submitKey"));
    QSignalSpy left(m_bar, &SoftKeyBar::leftPressed);
    QSignalSpy right(m_bar, &SoftKeyBar::rightPressed);

    // A shortcut presses its button as a tap would, with the button shown down for a moment.
    QTest::keyClick(m_other, Qt::Key_F1);
    // wait() counts only signals that arrive after it is called, so the press must come later from
    // the event loop, not inside keyClick().
    EXPECT_TRUE(left.wait(2000));
    EXPECT_EQ(right.count(), 0);
    // The first press may have moved the focus, so F2 goes to whichever widget holds it now.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_TRUE(right.wait(2000));
    EXPECT_EQ(left.count(), 1);

    const struct {
        QPushButton* key;
        const char* binding;
    } keys[] = { { m_bar->leftKey(), "F1" }, { m_bar->rightKey(), "F2" } };
    for (const auto& k : keys) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(k.key);
        ASSERT_NE(iface, nullptr);
        ASSERT_NE(iface->actionInterface(), nullptr);
        EXPECT_EQ(iface->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
            QStringList { QString::fromLatin1(k.binding) });
    }
}

TEST_F(SoftKeyBarTest, AKeyNeverSetUpIsNotPressedByItsFunctionKey)
{
    // A sheet shows only its right key.
    m_bar->setRightKey(QStringLiteral("Done"), QStringLiteral("doneKey"));
    QSignalSpy left(m_bar, &SoftKeyBar::leftPressed);

    QTest::keyClick(m_other, Qt::Key_F1);
    // Passing means waiting out the full 500 ms.
    EXPECT_FALSE(left.wait(500));
}

} // namespace
} // namespace fdx
