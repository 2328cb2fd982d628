/*
 * Exercises the on-screen keypad that AmountKeypad provides for an amount field: twelve push
 * buttons that exist in the dialog while the field or one of them has the focus, and are destroyed
 * when it goes elsewhere. The tests click the buttons and read the field's text, so they also meet
 * the limits set by SetUpAmountField. Focus changes need an active window, which is why the dialog
 * is shown and activated before the field is focused.
 */
#include "entry/gui/AmountKeypad.h"
#include "entry/gui/AmountField.h"

#include "tests/fixtures/TestApplication.h"
#include "widgets/CommandProperty.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace fdx {
namespace {

// A dialog laid out like the editor's top rows: the vendor above, the amount below it.
class AmountKeypadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureTestApplication(); }

    void SetUp() override
    {
        m_dialog.resize(240, 320);
        m_vendor = new QLineEdit(&m_dialog);
        m_vendor->setGeometry(32, 5, 205, 21);
        m_amount = new QLineEdit(&m_dialog);
        m_amount->setGeometry(136, 30, 58, 20);
        SetUpAmountField(m_amount);
        m_keypad = new AmountKeypad(&m_dialog, m_amount);
        m_dialog.show();
        m_dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
        m_amount->setFocus();
    }

    QPushButton* key(const char* name) { return m_dialog.findChild<QPushButton*>(QLatin1String(name)); }

    // Counts the push buttons in the dialog, so the test dialog must have none of its own besides
    // the keypad's twelve.
    bool keypadShown()
    {
        const QList<QPushButton*> keys = m_dialog.findChildren<QPushButton*>();
        return keys.size() == 12 && std::all_of(keys.begin(), keys.end(), [](QPushButton* k) { return k->isVisible(); });
    }

    // findChildren also returns hidden widgets, so an empty list means the keys were deleted, not
    // just hidden.
    bool keypadGone() { return m_dialog.findChildren<QPushButton*>().isEmpty(); }

    QDialog m_dialog;
    // Children of m_dialog, which deletes them; the tests hold plain pointers.
    QLineEdit* m_vendor = nullptr;
    QLineEdit* m_amount = nullptr;
    AmountKeypad* m_keypad = nullptr;
};

TEST_F(AmountKeypadTest, ButtonsSitUnderTheFieldOnAnOverlappingPitch)
{
    struct Case {
        const char* name;
        int command;
        const char* label;
        int x;
        int y;
    };
    // The field's bottom-left is (136, 50): columns step 30, rows 26.
    const Case cases[] = {
        { "keypadKey1", 175, "1", 136, 50 },
        { "keypadKey2", 176, "2", 166, 50 },
        { "keypadKey3", 177, "3", 196, 50 },
        { "keypadKey4", 178, "4", 136, 76 },
        { "keypadKey5", 179, "5", 166, 76 },
        { "keypadKey6", 180, "6", 196, 76 },
        { "keypadKey7", 181, "7", 136, 102 },
        { "keypadKey8", 182, "8", 166, 102 },
        { "keypadKey9", 183, "9", 196, 102 },
        { "keypadKey0", 184, "0", 136, 128 },
        { "keypadKeyPoint", 185, ".", 166, 128 },
        { "keypadKeyBackspace", 186, "BK", 196, 128 },
    };
    ASSERT_TRUE(keypadShown());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPushButton* button = key(c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->property(kCommandProperty).toInt(), c.command);
        EXPECT_EQ(button->parentWidget(), &m_dialog);
        EXPECT_EQ(button->text(), QLatin1String(c.label));
        // Buttons are 31 x 27 on a pitch of 30 x 26, so neighbours share one pixel. The "5", in
        // the second column and row, starts at 136 + 30 = 166 and 50 + 26 = 76.
        EXPECT_EQ(button->geometry(), QRect(c.x, c.y, 31, 27));
    }
}

TEST_F(AmountKeypadTest, OriginFollowsAFieldInsideAContainer)
{
    // The origin is in the dialog's coordinates even when the field sits in a child widget.
    QDialog dialog;
    dialog.resize(240, 320);
    auto* row = new QWidget(&dialog);
    row->setGeometry(10, 40, 220, 30);
    auto* amount = new QLineEdit(row);
    amount->setGeometry(100, 4, 60, 20);
    new AmountKeypad(&dialog, amount);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    amount->setFocus();
    QPushButton* last = dialog.findChild<QPushButton*>(QStringLiteral("keypadKeyBackspace"));
    ASSERT_NE(last, nullptr);
    // The field starts at (10 + 100, 40 + 4) = (110, 44) in the dialog and ends at y = 64. The
    // last key is two columns and three rows on: 2 x 30 = 60 and 3 x 26 = 78.
    EXPECT_EQ(last->geometry(), QRect(110 + 60, 64 + 78, 31, 27));
}

TEST_F(AmountKeypadTest, EachKeyTypesItsCharacterAndHandsTheFocusBack)
{
    struct Case {
        const char* name;
        const char* typed;
    };
    const Case cases[] = {
        { "keypadKey1", "1" },
        { "keypadKey2", "2" },
        { "keypadKey3", "3" },
        { "keypadKey4", "4" },
        { "keypadKey5", "5" },
        { "keypadKey6", "6" },
        { "keypadKey7", "7" },
        { "keypadKey8", "8" },
        { "keypadKey9", "9" },
        { "keypadKey0", "0" },
        { "keypadKeyPoint", "." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // setText leaves the cursor at the end, so the key's character is appended.
        m_amount->setText(QStringLiteral("12"));
        QTest::mouseClick(key(c.name), Qt::LeftButton);
        EXPECT_EQ(m_amount->text(), QStringLiteral("12") + QLatin1String(c.typed));
        EXPECT_TRUE(m_amount->hasFocus());
        EXPECT_TRUE(keypadShown());
    }
}

TEST_F(AmountKeypadTest, BackspaceKeyDeletesBeforeTheCursorAndLeavesAnEmptyFieldEmpty)
{
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = { { "12.5", "12." }, { "7", "" }, { "", "" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        m_amount->setText(QLatin1String(c.before));
        QTest::mouseClick(key("keypadKeyBackspace"), Qt::LeftButton);
        EXPECT_EQ(m_amount->text(), QLatin1String(c.after));
        EXPECT_TRUE(m_amount->hasFocus());
    }
}

TEST_F(AmountKeypadTest, AKeyReplacesTheSelectionAsTypingDoes)
{
    struct Case {
        const char* before;
        int selectionStart;
        int selectionLength;
        std::vector<const char*> keys;
        const char* after;
    };
    // A key first takes the place of the selection, then works at the cursor. In "13.50" the range
    // 1+3 is "3.5", so "7" gives "170"; with 3+2 selected the first BK removes "50" and the second
    // the point, leaving "13".
    const Case cases[] = {
        { "0.00", 0, 4, { "keypadKey2", "keypadKey5" }, "25" },
        { "13.50", 0, 5, { "keypadKey1" }, "1" },
        { "13.50", 1, 3, { "keypadKey7" }, "170" },
        { "13.50", 0, 5, { "keypadKeyPoint", "keypadKey5" }, ".5" },
        { "13.50", 0, 5, { "keypadKeyBackspace" }, "" },
        { "13.50", 3, 2, { "keypadKeyBackspace", "keypadKeyBackspace" }, "13" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " " << c.selectionStart << "+" << c.selectionLength);
        m_amount->setText(QLatin1String(c.before));
        m_amount->setSelection(c.selectionStart, c.selectionLength);
        for (const char* name : c.keys)
            QTest::mouseClick(key(name), Qt::LeftButton);
        EXPECT_EQ(m_amount->text(), QLatin1String(c.after));
        EXPECT_TRUE(m_amount->hasFocus());
    }
}

TEST_F(AmountKeypadTest, DigitsBeyondTheTenthCharacterAreRefused)
{
    // Nine characters, the point included, so the "1" still fits as the tenth and the "2" does
    // not.
    m_amount->setText(QStringLiteral("123456.78"));
    QTest::mouseClick(key("keypadKey1"), Qt::LeftButton);
    QTest::mouseClick(key("keypadKey2"), Qt::LeftButton);
    EXPECT_EQ(m_amount->text(), QStringLiteral("123456.781"));
}

TEST_F(AmountKeypadTest, ShownWhileTheFieldOrAKeyHasTheFocus)
{
    ASSERT_TRUE(keypadShown());
    QPushButton* five = key("keypadKey5");
    five->setFocus();
    EXPECT_TRUE(keypadShown());
    EXPECT_EQ(key("keypadKey5"), five) << "moving onto the keypad does not rebuild it";

    m_vendor->setFocus();
    EXPECT_TRUE(keypadGone());

    m_amount->setFocus();
    EXPECT_TRUE(keypadShown());
    // clearFocus hands the focus to no other widget, so this covers losing it without a new owner
    // in the dialog.
    m_amount->clearFocus();
    EXPECT_TRUE(keypadGone());
}

TEST_F(AmountKeypadTest, AttachingToAFocusedFieldShowsTheKeypadAtOnce)
{
    // Deleting the keypad while the field keeps the focus must take the buttons along. The new one
    // then gets no focus event and has to look at the field's state when it is built.
    delete m_keypad;
    ASSERT_TRUE(keypadGone());
    new AmountKeypad(&m_dialog, m_amount);
    EXPECT_TRUE(keypadShown());
}

} // namespace
} // namespace fdx
