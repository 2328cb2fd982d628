/*
 * Checks which characters an edit field accepts after SetUpAmountField: ASCII digits and a point,
 * up to ten characters in total. Every test starts from the text "12", and input comes in as key
 * events as well as input-method commits, since the two reach a QLineEdit by different routes.
 */
#include "entry/gui/AmountField.h"

#include "tests/fixtures/TestApplication.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace fdx {
namespace {

class AmountFieldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureTestApplication(); }

    void SetUp() override
    {
        SetUpAmountField(&m_field);
        m_field.setText(QStringLiteral("12"));
    }

    QLineEdit m_field;
};

TEST_F(AmountFieldTest, TypedCharactersOtherThanDigitsAndPointAreRefused)
{
    struct Case {
        const char* typed;
        const char* after;
    };
    const Case cases[] = {
        { "3", "123" },
        { "0123456789", "120123456789" },
        { ".5", "12.5" },
        { "-", "12" },
        { ",", "12" },
        { "a", "12" },
        { "E", "12" },
        { " ", "12" },
        { "$", "12" },
        { "1-2,3x4", "121234" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_field.setText(QStringLiteral("12"));
        QTest::keyClicks(&m_field, QLatin1String(c.typed));
        // The table gives the text before the length limit: "12" plus ten digits would be
        // 120123456789, and left(10) cuts that to 1201234567.
        EXPECT_EQ(m_field.text(), QString::fromLatin1(c.after).left(10));
    }
}

TEST_F(AmountFieldTest, NonAsciiDigitsAreRefused)
{
    // An Arabic-Indic three is a digit to Unicode but not to the amount parser.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x0663)));
    QApplication::sendEvent(&m_field, &press);
    EXPECT_EQ(m_field.text(), QStringLiteral("12"));
}

TEST_F(AmountFieldTest, EditingKeysStillWork)
{
    QTest::keyClick(&m_field, Qt::Key_Backspace);
    EXPECT_EQ(m_field.text(), QStringLiteral("1"));
    QTest::keyClick(&m_field, Qt::Key_Home);
    QTest::keyClick(&m_field, Qt::Key_Delete);
    EXPECT_EQ(m_field.text(), QString());
}

TEST_F(AmountFieldTest, AtMostTenCharacters)
{
    // The point counts too: "12" and the typed text make twelve characters, of which the last two
    // are dropped.
    QTest::keyClicks(&m_field, QStringLiteral("34567.8901"));
    EXPECT_EQ(m_field.text(), QStringLiteral("1234567.89"));
}

TEST_F(AmountFieldTest, OnScreenKeyboardCommitsAreFilteredToo)
{
    struct Case {
        const char* committed;
        const char* after;
    };
    // A commit is taken or refused as a whole: "-5" leaves "12", whereas the same text typed key
    // by key would lose just the "-".
    const Case cases[] = { { "5", "125" }, { "-5", "12" }, { "a", "12" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.committed);
        m_field.setText(QStringLiteral("12"));
        QInputMethodEvent commit;
        commit.setCommitString(QLatin1String(c.committed));
        QApplication::sendEvent(&m_field, &commit);
        EXPECT_EQ(m_field.text(), QLatin1String(c.after));
    }
}

} // namespace
} // namespace fdx
