/*
 * Drives the colour picker through its child widgets, found by object name, and checks the packed
 * colour it reports. Red is in the low byte, green in the next and blue in the third, so component
 * i starts at bit 8 * i, and index i means the same component in both name tables. Some tests use
 * the fixture's picker; those that loop over cases with different input open a new one per case,
 * so no case starts from the colour left by another. The last test goes through ShowColorPicker()
 * and its modal loop.
 */
#include "settings/gui/ColorPicker.h"

#include "tests/fixtures/TestApplication.h"
#include "widgets/CommandProperty.h"
#include "widgets/SoftKeyCommands.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace fdx {
namespace {

// The order red, green, blue must match the byte order of the colour, since the tests compute
// shifts from these indexes.
constexpr const char* kSliders[] = { "SliderRed", "SliderGreen", "SliderBlue" };
constexpr const char* kEdits[] = { "redEdit", "greenEdit", "blueEdit" };
// Dark blue: red 9, green 54, blue 122.
constexpr std::uint32_t kStart = 0x007A3609;

class ColorPickerTest : public ::testing::Test {
protected:
    // Widgets need an application object, and this runs before the first fixture, and so before
    // its picker, is constructed.
    static void SetUpTestSuite() { test::EnsureTestApplication(); }

    QSlider* slider(int i) const { return m_picker.findChild<QSlider*>(QLatin1String(kSliders[i])); }
    QLineEdit* edit(int i) const { return m_picker.findChild<QLineEdit*>(QLatin1String(kEdits[i])); }
    QPushButton* key(const char* name) const { return m_picker.findChild<QPushButton*>(QLatin1String(name)); }

    // Replaces the text key by key, so the picker sees the empty edit and each partial number on
    // the way: "30" passes through "" and "3".
    void type(int i, const QString& text)
    {
        edit(i)->clear();
        QTest::keyClicks(edit(i), text);
    }

    // The preview is judged by its palette's window colour, so nothing has to be painted.
    QColor preview() const
    {
        return m_picker.findChild<QWidget*>(QStringLiteral("colorPreview"))->palette().color(QPalette::Window);
    }

    // The framework constructs a new fixture for each test, so this picker starts at kStart every
    // time.
    ColorPicker m_picker { nullptr, kStart };
};

TEST_F(ColorPickerTest, OpensOnTheColoursComponents)
{
    EXPECT_EQ(m_picker.windowTitle(), QStringLiteral("Color Picker"));
    const int components[] = { 9, 54, 122 };
    for (int i = 0; i < 3; ++i) {
        // A missing slider ends the test here, before the next lines would dereference null.
        ASSERT_NE(slider(i), nullptr) << kSliders[i];
        EXPECT_EQ(slider(i)->value(), components[i]);
        EXPECT_EQ(slider(i)->minimum(), 0);
        EXPECT_EQ(slider(i)->maximum(), 255);
        EXPECT_EQ(slider(i)->pageStep(), 16);
        EXPECT_EQ(slider(i)->singleStep(), 4);
        EXPECT_EQ(edit(i)->text(), QString::number(components[i]));
        EXPECT_EQ(edit(i)->maxLength(), 3);
    }
    EXPECT_EQ(key("cancelKey")->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(key("cancelKey")->property(kCommandProperty).toInt(), kCancelCommand);
    EXPECT_EQ(key("submitKey")->text(), QStringLiteral("Submit"));
    EXPECT_EQ(key("submitKey")->property(kCommandProperty).toInt(), kSubmitCommand);
    EXPECT_EQ(preview(), QColor(9, 54, 122));
    // Focus exists only in an active window, so the picker has to be shown and activated before
    // the first slider can be expected to hold it.
    m_picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_picker));
    EXPECT_EQ(QApplication::focusWidget(), slider(0));
}

TEST_F(ColorPickerTest, EditsChangeTheColourOnlyWhenAllThreeHoldAComponent)
{
    struct Case {
        const char* r;
        const char* g;
        const char* b;
        std::uint32_t expected;
    };
    // 255 is the largest component accepted; 256, 300 and an empty edit leave the whole colour at
    // kStart. "010" counts as decimal 10, hence 0x0A in the low byte, not as octal 8.
    const Case cases[] = {
        { "255", "0", "128", 0x008000FF },
        { "300", "54", "122", kStart },
        { "", "54", "122", kStart },
        { "9", "256", "122", kStart },
        { "010", "054", "122", 0x007A360A },
        { "0", "0", "0", 0x00000000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        ColorPicker picker(nullptr, kStart);
        const char* pasted[] = { c.r, c.g, c.b };
        // Each edit changes in one step, as a paste does, so no value on the way counts.
        for (int i = 0; i < 3; ++i) {
            auto* field = picker.findChild<QLineEdit*>(QLatin1String(kEdits[i]));
            // With the old text selected, the insertion replaces it in a single change.
            field->selectAll();
            field->insert(QLatin1String(pasted[i]));
        }
        EXPECT_EQ(picker.color(), c.expected);
        // The sliders must agree with the colour kept, not with rejected text: for 0x008000FF they
        // stand at 255, 0 and 128, and after "300" the red one is still at 9.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(picker.findChild<QSlider*>(QLatin1String(kSliders[i]))->value(), int(c.expected >> (8 * i)) & 0xFF);
    }
}

TEST_F(ColorPickerTest, TypingPastTheLargestComponentKeepsTheColourSoFar)
{
    type(0, QStringLiteral("30"));
    // 30 is 0x1E, which replaces the 0x09 in the low byte.
    EXPECT_EQ(m_picker.color(), 0x007A361Eu);
    // The third digit makes 300: the edit keeps the text, while colour, slider and preview stay at
    // the last valid value, 30.
    QTest::keyClick(edit(0), Qt::Key_0);
    EXPECT_EQ(edit(0)->text(), QStringLiteral("300"));
    EXPECT_EQ(m_picker.color(), 0x007A361Eu);
    EXPECT_EQ(slider(0)->value(), 30);
    EXPECT_EQ(preview(), QColor(30, 54, 122));
}

TEST_F(ColorPickerTest, EditsTakeDigitsOnly)
{
    // The letters are dropped one by one and the digits around them join up.
    type(0, QStringLiteral("1a2b"));
    EXPECT_EQ(edit(0)->text(), QStringLiteral("12"));
    // Here the limit of three characters stops the typing, not the size of the number.
    type(1, QStringLiteral("12345"));
    EXPECT_EQ(edit(1)->text(), QStringLiteral("123"));
}

TEST_F(ColorPickerTest, MovingASliderRewritesTheEdits)
{
    struct Case {
        int slider;
        Qt::Key key;
        std::uint32_t expected;
    };
    // From 9, a page step of 16 gives 25 (0x19) and a single step of 4 gives 13 (0x0D). Green goes
    // from 54 down to 50 (0x32), and End and Home take blue to 255 and 0.
    const Case cases[] = {
        { 0, Qt::Key_PageUp, 0x007A3619 },
        { 0, Qt::Key_Right, 0x007A360D },
        { 1, Qt::Key_Left, 0x007A3209 },
        { 2, Qt::Key_End, 0x00FF3609 },
        { 2, Qt::Key_Home, 0x00003609 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        ColorPicker picker(nullptr, kStart);
        QTest::keyClick(picker.findChild<QSlider*>(QLatin1String(kSliders[c.slider])), c.key);
        EXPECT_EQ(picker.color(), c.expected);
        EXPECT_EQ(picker.findChild<QLineEdit*>(QLatin1String(kEdits[c.slider]))->text(),
            QString::number(int(c.expected >> (8 * c.slider)) & 0xFF));
    }
}

TEST_F(ColorPickerTest, SubmitTakesTheEditsAndEndsCancelledWhenTheyHoldNoColour)
{
    // 200 is 0xC8, which lands in the third byte while red and green keep their starting values.
    type(2, QStringLiteral("200"));
    QTest::mouseClick(key("submitKey"), Qt::LeftButton);
    EXPECT_EQ(m_picker.result(), QDialog::Accepted);
    EXPECT_EQ(m_picker.color(), 0x00C83609u);

    // One empty edit is enough to leave no colour to submit, so the Submit key ends the dialog as
    // rejected.
    ColorPicker invalid(nullptr, kStart);
    invalid.findChild<QLineEdit*>(QLatin1String(kEdits[1]))->clear();
    QTest::mouseClick(invalid.findChild<QPushButton*>(QStringLiteral("submitKey")), Qt::LeftButton);
    EXPECT_EQ(invalid.result(), QDialog::Rejected);
}

TEST_F(ColorPickerTest, ShowColorPickerKeepsTheColourUnlessSubmitted)
{
    struct Case {
        const char* key;
        bool submitted;
        std::uint32_t expected;
    };
    // Both cases type 100 (0x64) into red; only Submit lets it reach the caller's variable.
    const Case cases[] = { { "submitKey", true, 0x007A3664 }, { "cancelKey", false, kStart } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // ShowColorPicker() blocks until the dialog closes, so the input is queued first and runs
        // inside the dialog's own event loop. Capturing the case by reference works because this
        // pass of the loop is still waiting then.
        QTimer::singleShot(0, [&c] {
            QWidget* picker = QApplication::activeModalWidget();
            ASSERT_NE(picker, nullptr);
            auto* red = picker->findChild<QLineEdit*>(QLatin1String(kEdits[0]));
            red->clear();
            QTest::keyClicks(red, QStringLiteral("100"));
            QTest::mouseClick(picker->findChild<QPushButton*>(QLatin1String(c.key)), Qt::LeftButton);
        });
        // Passed in as the starting colour and read back as the result, so it is reset for each
        // case.
        std::uint32_t color = kStart;
        EXPECT_EQ(ShowColorPicker(nullptr, color), c.submitted);
        EXPECT_EQ(color, c.expected);
    }
}

} // namespace
} // namespace fdx
