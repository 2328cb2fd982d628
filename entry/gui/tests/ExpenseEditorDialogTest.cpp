/*
 * Checks the expense editor as a whole: what it shows for a record, which fields it locks, its
 * text limits, keypad, layout, help balloon and background menu. Tests store or create a record,
 * open it through the fixture, then act with mouse, keyboard or focus changes and read the
 * widgets. Submitted values are read from the fixture's context, which the dialog writes to. A
 * test that opens several editors loses the previous dialog at each open, so widget pointers must
 * not be carried from one round to the next.
 */
#include "entry/gui/tests/EditorTest.h"

#include "core/ExpenseStore.h"
#include "entry/gui/DescriptionFilter.h"
#include "entry/gui/EditorCommands.h"
#include "entry/gui/EditorTexts.h"
#include "entry/gui/FieldHelpBalloon.h"
#include "entry/gui/FieldHelpTexts.h"
#include "entry/gui/ReceiptButton.h"
#include "settings/ValueLists.h"
#include "widgets/CommandProperty.h"
#include "widgets/SoftKeyCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace fdx {
namespace {

using test::MakeRecord;

class ExpenseEditorDialogTest : public test::EditorTest {
protected:
    // Keys that do not exist are left out, so the size tells whether the keypad is up: 12 when it
    // is, 0 when it has gone. Callers use first() and last() for the "1" and "BK" keys, so the
    // order of the names matters.
    QList<QPushButton*> keypadKeys(QWidget* dialog)
    {
        // In the keypad's order: three rows of digits, then "0", "." and "BK".
        static const char* const names[] = { "keypadKey1", "keypadKey2", "keypadKey3", "keypadKey4", "keypadKey5", "keypadKey6",
            "keypadKey7", "keypadKey8", "keypadKey9", "keypadKey0", "keypadKeyPoint", "keypadKeyBackspace" };
        QList<QPushButton*> keys;
        for (const char* name : names) {
            if (auto* key = dialog->findChild<QPushButton*>(QLatin1String(name)))
                keys.append(key);
        }
        return keys;
    }
};

TEST_F(ExpenseEditorDialogTest, ANewExpenseShowsTheHomeCurrencyTbdTodayAndNoDescription)
{
    ExpenseId id;
    ASSERT_EQ(CreateExpenseRecord(id), S_OK);
    // The record is read back from disk, so these are the defaults a user meets after creating an
    // expense.
    ExpenseEditorDialog& dialog = open(stored(id));

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Fendrix Expense"));
    EXPECT_EQ(dialog.vendorField()->text(), QStringLiteral("[T.B.D.]"));
    EXPECT_EQ(dialog.dateField()->date(), QDate(kTodayYear, kTodayMonth, kTodayDay));
    // Month first, as the tests' en_US locale writes it.
    EXPECT_EQ(dialog.dateField()->text(), QStringLiteral("12/22/2026"));
    EXPECT_EQ(dialog.amountField()->text(), QStringLiteral("0.00"));
    EXPECT_EQ(dialog.currencyBox()->currentText(), QStringLiteral("USD"));
    EXPECT_EQ(dialog.descriptionField()->toPlainText(), QStringLiteral("[no description]"));
    EXPECT_EQ(dialog.fieldOneBox()->currentText(), QString());

    QStringList codes;
    // The items are collected in box order, so the comparison covers their order as well as the
    // set of codes.
    for (int i = 0; i < dialog.currencyBox()->count(); ++i)
        codes.append(dialog.currencyBox()->itemText(i));
    EXPECT_EQ(codes,
        (QStringList { u"AUD"_qs, u"CAD"_qs, u"CHF"_qs, u"CNY"_qs, u"EUR"_qs, u"GBP"_qs, u"JPY"_qs, u"MXN"_qs, u"RUB"_qs,
            u"USD"_qs, u"ZAR"_qs }));
    EXPECT_EQ(dialog.size(), QSize(480, 800)) << "the editor fills its parent's window";

    auto* cancel = dialog.findChild<QPushButton*>(u"cancelKey"_qs);
    auto* submit = dialog.findChild<QPushButton*>(u"submitKey"_qs);
    // Checked together before use, since both pointers are dereferenced below.
    ASSERT_TRUE(cancel && submit);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(cancel->property(kCommandProperty).toInt(), kCancelCommand);
    EXPECT_EQ(submit->text(), QStringLiteral("Submit"));
    EXPECT_EQ(submit->property(kCommandProperty).toInt(), kSubmitCommand);
}

TEST_F(ExpenseEditorDialogTest, ARecordWithoutAValidDateOpensOnTodayAndSavesThat)
{
    // 30 February does not exist, so the stored date is invalid although each of its numbers looks
    // plausible.
    ExpenseRecord record = store(MakeRecord(8, u"Kiosk"_qs, 2026, 2, 30));
    // Set on the copy that was read back, so the editor gets a bad date together with a usable
    // hour.
    record.date.hour = 14;
    ExpenseEditorDialog& dialog = open(record);
    EXPECT_EQ(dialog.dateField()->date(), QDate(kTodayYear, kTodayMonth, kTodayDay));
    dialog.submit();
    EXPECT_EQ(dialog.result(), ExpenseEditorDialog::kSubmitResult);
    // Submitting writes the date shown into the context, even though the user never touched the
    // field. Only the day is replaced: the hour has to come through from the original record.
    EXPECT_EQ(m_context.record.date.month, kTodayMonth);
    EXPECT_EQ(m_context.record.date.day, kTodayDay);
    EXPECT_EQ(m_context.record.date.hour, 14) << "the time of day is kept";
}

TEST_F(ExpenseEditorDialogTest, FieldListsComeFromTheValueListsInOrderWithoutEmptyEntries)
{
    QStringList categories;
    ASSERT_EQ(ReadCategories(categories), S_OK);
    // Added before the list is read, so `types` includes it and the box can be compared with the
    // whole list.
    ASSERT_EQ(AddListValue(kTypesList, u"Client visit"), S_OK);
    QStringList types;
    ASSERT_EQ(ReadTypes(types), S_OK);
    ExpenseRecord record = MakeRecord(1);
    SetRecordText(record.field1, u"Hotels");
    // A value that is not in the list still has to show as the box's text. Since the items must
    // equal `types` exactly, it may not be added to them.
    SetRecordText(record.field2, u"Something new");
    SetRecordText(record.description, u"Two nights");
    ExpenseEditorDialog& dialog = open(store(record));

    const auto items = [](QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts.append(box->itemText(i));
        return texts;
    };
    EXPECT_EQ(items(dialog.fieldOneBox()), categories);
    EXPECT_EQ(items(dialog.fieldTwoBox()), types);
    // Shows that a newly added value goes to the front of the list.
    EXPECT_EQ(types.first(), QStringLiteral("Client visit"));
    EXPECT_EQ(dialog.fieldOneBox()->currentText(), QStringLiteral("Hotels"));
    EXPECT_EQ(dialog.fieldTwoBox()->currentText(), QStringLiteral("Something new"));
    EXPECT_EQ(dialog.descriptionField()->toPlainText(), QStringLiteral("Two nights"));
}

TEST_F(ExpenseEditorDialogTest, ARecordWaitingForRecognitionLocksVendorAmountCurrencyAndDate)
{
    // The round without the flag is the control: it proves that the fields are locked by the flag
    // and not for some other reason.
    for (const bool pending : { false, true }) {
        SCOPED_TRACE(pending);
        ExpenseRecord record = MakeRecord(2);
        record.flags = pending ? kFlagRecognitionPending : 0;
        ExpenseEditorDialog& dialog = open(store(record));
        for (const char* locked : { "vendorEdit", "amountEdit", "currencyBox", "dateEdit" })
            EXPECT_EQ(dialog.findChild<QWidget*>(QLatin1String(locked))->isEnabled(), !pending) << locked;
        for (const char* open : { "fieldOneBox", "fieldTwoBox", "descriptionEdit", "receiptButton" })
            EXPECT_TRUE(dialog.findChild<QWidget*>(QLatin1String(open))->isEnabled()) << open;
    }
}

TEST_F(ExpenseEditorDialogTest, TextLimitsHoldForTypingAndPasting)
{
    ExpenseEditorDialog& dialog = open(store(MakeRecord(3)));
    EXPECT_EQ(dialog.vendorField()->maxLength(), 49);
    EXPECT_EQ(dialog.fieldOneBox()->lineEdit()->maxLength(), 49);
    EXPECT_EQ(dialog.fieldTwoBox()->lineEdit()->maxLength(), 49);
    EXPECT_EQ(dialog.currencyBox()->lineEdit()->maxLength(), 3);

    QPlainTextEdit* description = dialog.descriptionField();
    description->setFocus();
    // Nine characters short of the limit of 249, so only part of the 20 pasted below fits: 240 + 9
    // = 249. The paste has to be cut to size, not refused.
    description->setPlainText(QString(240, u'a'));
    description->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QString(20, u'b'));
    QTest::keyClick(description, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(description->toPlainText(), QString(240, u'a') + QString(9, u'b'));
    // The field is now full, so typed characters are dropped as well.
    QTest::keyClicks(description, QStringLiteral("cc"));
    EXPECT_EQ(description->toPlainText().size(), 249);

    // The hold menu's Paste replaces the selection saved when the hold began.
    description->setPlainText(QStringLiteral("start end"));
    auto* filter = description->findChild<DescriptionFilter*>();
    ASSERT_NE(filter, nullptr);
    QTextCursor cursor = description->textCursor();
    // A bare cursor just after "start", so the paste below inserts there and replaces nothing.
    cursor.setPosition(5);
    description->setTextCursor(cursor);
    // The press comes before paste(), which works from the selection saved at that moment.
    QTest::mousePress(description->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    QApplication::clipboard()->setText(QString(300, u'x'));
    filter->paste();
    // "start" and " end" take 9 characters, which leaves room for 240 of the 300. The pasted text
    // is what gets cut; the text after the cursor must survive, as the next check shows.
    EXPECT_EQ(description->toPlainText().size(), 249);
    EXPECT_TRUE(description->toPlainText().endsWith(QStringLiteral(" end")));
    // Closes any menu the right press opened, so that no popup outlives the test.
    for (QMenu* menu : dialog.findChildren<QMenu*>())
        menu->close();
}

TEST_F(ExpenseEditorDialogTest, TheKeypadOpensUnderTheAmountAndGoesWhenTheVendorTakesTheFocus)
{
    ExpenseEditorDialog& dialog = open(store(MakeRecord(4, u"Cafe"_qs, 2026, 12, 1, 12, 5)));
    // The amount has the focus from the start, so the keypad is up without a click.
    EXPECT_TRUE(dialog.amountField()->hasFocus());
    QList<QPushButton*> keys = keypadKeys(&dialog);
    ASSERT_EQ(keys.size(), 12);
    // The amount's lower left corner in dialog coordinates. The keys' geometry can be compared
    // with it directly, as their parent has the same origin.
    const QPoint corner = dialog.amountField()->mapTo(&dialog, QPoint(0, dialog.amountField()->height()));
    EXPECT_EQ(keys.first()->geometry(), QRect(corner, QSize(31, 27)));
    // "BK" is in the third column of the fourth row. Columns are 30 apart and rows 26, so the
    // offset is 2 * 30 = 60 and 3 * 26 = 78. At 31 by 27 each key overlaps its neighbour by one
    // pixel.
    EXPECT_EQ(keys.last()->geometry(), QRect(corner + QPoint(60, 78), QSize(31, 27)));
    for (QPushButton* key : keys)
        EXPECT_TRUE(dialog.rect().contains(key->geometry())) << key->objectName().toStdString();

    // The amount opens selected, so "BK" clears it.
    QTest::mouseClick(keys.last(), Qt::LeftButton);
    EXPECT_EQ(dialog.amountField()->text(), QString());
    EXPECT_EQ(keypadKeys(&dialog).size(), 12) << "a key keeps the keypad";

    dialog.vendorField()->setFocus();
    // The lookup goes by name and not by visibility, so the keys must really be gone, not just
    // hidden.
    EXPECT_TRUE(keypadKeys(&dialog).isEmpty());
}

TEST_F(ExpenseEditorDialogTest, TheKeypadTypesOverTheAmountTheEditorOpensWith)
{
    struct Case {
        std::int32_t whole;
        std::int32_t hundredths;
        std::vector<const char*> keys;
        const char* typed;
    };
    // The first key replaces the selected amount and later ones append: "0.00" becomes "2", then
    // "25". With 13.50 a single "1" leaves just "1", and Backspace empties the field before "9" is
    // typed.
    const Case cases[] = {
        { 0, 0, { "keypadKey2", "keypadKey5" }, "25" },
        { 13, 50, { "keypadKey1" }, "1" },
        { 13, 50, { "keypadKeyBackspace", "keypadKey9" }, "9" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.whole << "." << c.hundredths);
        ExpenseEditorDialog& dialog = open(store(MakeRecord(9, u"Kiosk"_qs, 2026, 12, 1, c.whole, c.hundredths)));
        QLineEdit* amount = dialog.amountField();
        ASSERT_EQ(amount->selectedText(), amount->text()) << "the amount opens selected";
        for (const char* key : c.keys)
            press(&dialog, key);
        EXPECT_EQ(amount->text(), QLatin1String(c.typed));
        // Pressing keys must not take the focus from the amount, or the keypad would close in the
        // middle of a number.
        EXPECT_TRUE(amount->hasFocus());
    }
}

TEST_F(ExpenseEditorDialogTest, EachControlAndIconFitsTheWindowAtPhoneAndDesktopSizes)
{
    // A portrait phone, a wide desktop window and a small screen, so that the layout is tried in
    // both proportions and where space is tightest.
    for (const QSize window : { QSize(480, 800), QSize(1280, 800), QSize(240, 320) }) {
        SCOPED_TRACE(window.width());
        ExpenseEditorDialog& dialog = open(store(MakeRecord(5)), window);
        const int s = dialog.iconSize();
        EXPECT_GT(s, 0);
        // The list type is spelled out because the accessors return pointers to different widget
        // classes, from which no common type can be deduced.
        for (QWidget* field : std::initializer_list<QWidget*> { dialog.vendorField(), dialog.dateField(), dialog.amountField(),
                 dialog.currencyBox(), dialog.fieldOneBox(), dialog.fieldTwoBox(), dialog.descriptionField() }) {
            const QRect area = field->geometry();
            EXPECT_TRUE(dialog.rect().contains(area)) << field->objectName().toStdString();
            // An icon is `s` wide and ends 2 pixels left of its field, so this is its left edge.
            // With s = 16, a field has to start at 18 or further right.
            EXPECT_GE(area.left() - s - 2, 0) << "icon of " << field->objectName().toStdString();
        }
        // The amount's icon sits between the date and the amount.
        EXPECT_LT(dialog.dateField()->geometry().right(), dialog.amountField()->x() - s - 2);
        EXPECT_FALSE(dialog.amountField()->geometry().intersects(dialog.currencyBox()->geometry()));
        EXPECT_FALSE(dialog.descriptionField()->geometry().intersects(dialog.receiptButton()->geometry()));
        // The soft keys need not be direct children of the dialog, so the position is mapped into
        // its coordinates before comparing. The receipt button may reach the top of their row but
        // not go below it.
        EXPECT_LE(dialog.receiptButton()->geometry().bottom(),
            dialog.findChild<QPushButton*>(u"cancelKey"_qs)->mapTo(&dialog, QPoint()).y());
    }
}

TEST_F(ExpenseEditorDialogTest, ATapBesideAFieldExplainsItAndTheAmountHasNoHelp)
{
    struct Case {
        const char* field;
        const char16_t* help; // null: no help
    };
    const Case cases[] = {
        { "fieldOneBox", kFieldOneHelp },
        { "fieldTwoBox", kFieldTwoHelp },
        { "vendorEdit", kVendorHelp },
        { "descriptionEdit", kDescriptionHelp },
        { "dateEdit", kDateHelp },
        { "amountEdit", nullptr },
    };
    ExpenseEditorDialog& dialog = open(store(MakeRecord(6)));
    FieldHelpBalloon* balloon = dialog.fieldHelp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Hidden before each tap, so a visible balloon can only come from this one. Without it,
        // the amount's case would still see the help of the date.
        balloon->hide();
        // The tap lands level with the middle of the icon: for a field starting at 32 and an icon
        // of 16, x is 32 - 8 - 2 = 22.
        const QRect field = dialog.findChild<QWidget*>(QLatin1String(c.field))->geometry();
        // Just left of the field's icon, halfway down the field.
        tap(&dialog, QPoint(field.left() - dialog.iconSize() / 2 - 2, field.center().y()));
        if (!c.help) {
            EXPECT_FALSE(balloon->isVisible());
            continue;
        }
        ASSERT_TRUE(balloon->isVisible());
        EXPECT_EQ(balloon->text(), QString::fromUtf16(c.help));
        EXPECT_EQ(balloon->findChild<QLabel*>(u"fieldHelpTitle"_qs)->text(), QStringLiteral("Info"));
        // A range and not an exact value, because the countdown is already running when it is
        // read. Above 10 seconds means that it was started afresh for this balloon.
        EXPECT_GT(balloon->remainingMilliseconds(), 10000);
        EXPECT_LE(balloon->remainingMilliseconds(), 15000);
    }

    // The field's own top and bottom rows are outside its strip.
    balloon->hide();
    const QRect vendor = dialog.vendorField()->geometry();
    // Level with the field's first row, where a tap must not count.
    tap(&dialog, QPoint(vendor.left() / 2, vendor.top()));
    EXPECT_FALSE(balloon->isVisible());

    // The same x as before, now at mid-height, so the height alone decides whether the help opens.
    tap(&dialog, QPoint(vendor.left() / 2, vendor.center().y()));
    ASSERT_TRUE(balloon->isVisible());
    auto* dismiss = balloon->findChild<QPushButton*>(u"dismissKey"_qs);
    ASSERT_NE(dismiss, nullptr);
    EXPECT_EQ(dismiss->text(), QStringLiteral("Dismiss"));
    EXPECT_EQ(dismiss->property(kCommandProperty).toInt(), kDismissHelpCommand);
    QTest::mouseClick(dismiss, Qt::LeftButton);
    EXPECT_FALSE(balloon->isVisible());
}

TEST_F(ExpenseEditorDialogTest, HoldingTheBackgroundOffersTheNameCommands)
{
    ExpenseEditorDialog& dialog = open(store(MakeRecord(7)));
    // A point in the lower part of the dialog, measured from its bottom edge so that it keeps
    // clear of the soft keys.
    const QPoint background(dialog.width() / 2, dialog.height() - 120);
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, background);
    QMenu* menu = nullptr;
    // The button stays down while this polls, since the menu appears only once the hold has lasted
    // long enough. The lambda also stores the menu it finds for the checks below.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (menu = dialog.findChild<QMenu*>(u"backgroundHoldMenu"_qs)) && menu->isVisible(); }, 3000));
    const QList<QAction*> actions = menu->actions();
    // Two entries and not four: Paste and Cut act on a text selection, and the background has
    // none.
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Add recent meeting attendees"));
    EXPECT_EQ(actions[0]->objectName(), QStringLiteral("addAttendeesAction"));
    EXPECT_EQ(actions[0]->property(kCommandProperty).toInt(), kAddAttendeesCommand);
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Add names from contacts"));
    EXPECT_EQ(actions[1]->objectName(), QStringLiteral("addContactsAction"));
    EXPECT_EQ(actions[1]->property(kCommandProperty).toInt(), kAddContactsCommand);
    for (QAction* action : actions)
        EXPECT_TRUE(action->isEnabled());
    menu->close();
    // Sent only after the menu has opened, as in a real hold. The release must not then be taken
    // for a tap, which could bring up help.
    QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, background);
    EXPECT_FALSE(dialog.fieldHelp()->isVisible()) << "a hold is no tap";
}

} // namespace
} // namespace fdx
