/*
 * Checks what assistive technology is told about the expense editor: names, roles and descriptions
 * read through Qt's accessibility interfaces, and the order in which Tab visits the controls. Each
 * test opens the editor on a newly created record, then compares the interface's answers with the
 * visible labels. Settings that rename fields are written before the editor is opened, while the
 * keypad and the receipt states are brought up on the open dialog.
 */
#include "entry/gui/tests/EditorTest.h"

#include "core/ExpenseStore.h"
#include "entry/gui/DeleteReceiptButton.h"
#include "entry/gui/ReceiptButton.h"
#include "settings/SettingsStore.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace fdx {
namespace {

// An object without an interface yields a marker text instead of a null dereference, so a
// comparison fails with a readable message.
QString AccessibleName(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<not accessible>");
}

// The name a screen reader gives the control: an editable box's is its text on Linux, so its
// label is the name of the line inside it.
QString SpokenLabel(QWidget* widget)
{
    if (auto* box = qobject_cast<QComboBox*>(widget); box && box->isEditable())
        return AccessibleName(box->lineEdit());
    return AccessibleName(widget);
}

// NoRole stands for a missing interface, so it fails against the real roles the tests expect.
QAccessible::Role AccessibleRole(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->role() : QAccessible::NoRole;
}

class EditorAccessibilityTest : public test::EditorTest {
protected:
    // The reference is to the dialog the fixture owns, so it is valid until the next open() or the
    // teardown.
    ExpenseEditorDialog& openNew()
    {
        ExpenseId id;
        // Not ASSERT_EQ, because gtest's fatal assertions return without a value and so compile
        // only in void functions.
        EXPECT_EQ(CreateExpenseRecord(id), S_OK);
        return open(stored(id));
    }
};

TEST_F(EditorAccessibilityTest, EveryFieldIsNamedAsItsLabelReadsWithItsRole)
{
    ExpenseEditorDialog& dialog = openNew();
    struct Case {
        QWidget* widget;
        const char* name;
        QAccessible::Role role;
    };
    // Names are what a user hears, so they are spelled out here instead of being read from the
    // dialog. The date has the role of a spin box because QDateEdit is one.
    const Case cases[] = {
        { dialog.vendorField(), "Vendor", QAccessible::EditableText },
        { dialog.dateField(), "Date", QAccessible::SpinBox },
        { dialog.amountField(), "Amount", QAccessible::EditableText },
        { dialog.currencyBox(), "Currency", QAccessible::ComboBox },
        { dialog.fieldOneBox(), "Category", QAccessible::ComboBox },
        { dialog.fieldTwoBox(), "Type", QAccessible::ComboBox },
        { dialog.descriptionField(), "Description", QAccessible::EditableText },
        { dialog.receiptButton(), "Receipt", QAccessible::Button },
        { dialog.deleteButton(), "Remove receipt", QAccessible::Button },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpokenLabel(c.widget), QString::fromLatin1(c.name)) << c.widget->objectName().toStdString();
        EXPECT_EQ(AccessibleRole(c.widget), c.role) << c.name;
        // A box's own name may be its current text, so the box also carries its label as the
        // description. That is checked on the box itself, not on the line inside it.
        if (auto* box = qobject_cast<QComboBox*>(c.widget)) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
            EXPECT_EQ(iface->text(QAccessible::Description), QString::fromLatin1(c.name));
        }
    }
}

TEST_F(EditorAccessibilityTest, TheUserFieldsCarryTheNamesTheUserGaveThem)
{
    // Both names are stored before the editor is opened, so it is built with them in place of
    // "Category" and "Type".
    ASSERT_EQ(WriteText(SettingId::ExpenseField1Name, u"Project"_qs), S_OK);
    ASSERT_EQ(WriteText(SettingId::ExpenseField2Name, u"Client"_qs), S_OK);
    ExpenseEditorDialog& dialog = openNew();

    EXPECT_EQ(SpokenLabel(dialog.fieldOneBox()), u"Project"_qs);
    EXPECT_EQ(SpokenLabel(dialog.fieldTwoBox()), u"Client"_qs);
}

TEST_F(EditorAccessibilityTest, EveryControlAKeyboardReachesHasAName)
{
    ExpenseEditorDialog& dialog = openNew();
    // With the keypad up and the delete key shown, so that no control is left out.
    dialog.setReceiptButtonState(ReceiptButtonState::ReceiptShown);
    // A real click on the amount, since the keypad's keys have to be visible to get past the
    // filter in the loop.
    QTest::mouseClick(dialog.amountField(), Qt::LeftButton);
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        // A line inside a box is reached, and announced, through the box.
        if (!widget->isVisible() || widget->focusProxy())
            continue;
        // A bit test, because StrongFocus and WheelFocus include TabFocus. A widget that takes
        // focus by click alone does not count.
        const bool reachable = widget->focusPolicy() & Qt::TabFocus;
        // Buttons are checked even when Tab skips them, since they can still be pressed and
        // announced.
        const bool button = qobject_cast<QAbstractButton*>(widget) != nullptr;
        if (!reachable && !button)
            continue;
        // A name made only of spaces counts as missing.
        EXPECT_FALSE(SpokenLabel(widget).trimmed().isEmpty())
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
}

TEST_F(EditorAccessibilityTest, KeypadKeysAreNamedByTheirCharactersAndBkAsBackspace)
{
    ExpenseEditorDialog& dialog = openNew();
    // Brings up the keypad, whose keys are then looked up among the dialog's children.
    QTest::mouseClick(dialog.amountField(), Qt::LeftButton);
    const struct {
        const char* objectName;
        const char* name;
    } keys[] = {
        { "keypadKey1", "1" },
        { "keypadKey5", "5" },
        { "keypadKey0", "0" },
        { "keypadKeyPoint", "." },
        { "keypadKeyBackspace", "Backspace" },
    };
    for (const auto& key : keys) {
        auto* button = dialog.findChild<QPushButton*>(QLatin1String(key.objectName));
        // Fatal because the key is used right below; the message tells which one was not found.
        ASSERT_NE(button, nullptr) << key.objectName;
        EXPECT_EQ(AccessibleName(button), QString::fromLatin1(key.name));
        EXPECT_EQ(AccessibleRole(button), QAccessible::Button);
    }
}

TEST_F(EditorAccessibilityTest, TheReceiptButtonDescribesWhatItsPictureShows)
{
    ExpenseEditorDialog& dialog = openNew();
    const struct {
        ReceiptButtonState state;
        const char* description;
    } cases[] = {
        { ReceiptButtonState::ReceiptBusy, "Loading the receipt" },
        { ReceiptButtonState::ReceiptNone, "No receipt; press to add one" },
        { ReceiptButtonState::ReceiptStored, "Receipt stored" },
        { ReceiptButtonState::ReceiptShown, "Receipt shown; press to edit it" },
    };
    for (const auto& c : cases) {
        // One dialog goes through all four states, so each description has to replace the one
        // before it.
        dialog.setReceiptButtonState(c.state);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(dialog.receiptButton());
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Description), QString::fromLatin1(c.description));
        EXPECT_EQ(iface->text(QAccessible::Name), u"Receipt"_qs) << "the name stays while the picture changes";
    }
}

TEST_F(EditorAccessibilityTest, TabWalksTheFormTopToBottomThenTheSoftKeys)
{
    ExpenseEditorDialog& dialog = openNew();
    // Shows the remove key as well, so that it takes its place in the Tab order.
    dialog.setReceiptButtonState(ReceiptButtonState::ReceiptShown);
    QTest::mouseClick(dialog.vendorField(), Qt::LeftButton);
    // The clicked field is the first entry and twelve Tabs add twelve more, which gives the
    // thirteen names expected below.
    QStringList walked { SpokenLabel(QApplication::focusWidget()) };
    for (int i = 0; i < 12; ++i) {
        // The focused widget is asked for again at each step, as each Tab may have moved the
        // focus. Getting from the description to the next control also shows that Tab leaves the
        // text field instead of being typed into it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.append(SpokenLabel(QApplication::focusWidget()));
    }
    // The date's month, day and year are steps of their own, as in every date field.
    EXPECT_EQ(walked,
        (QStringList { u"Vendor"_qs, u"Date"_qs, u"Date"_qs, u"Date"_qs, u"Amount"_qs, u"Currency"_qs, u"Category"_qs, u"Type"_qs,
            u"Description"_qs, u"Remove receipt"_qs, u"Receipt"_qs, u"Cancel"_qs, u"Submit"_qs }));
}

} // namespace
} // namespace fdx
