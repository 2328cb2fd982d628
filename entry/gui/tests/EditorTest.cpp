/*
 * Implements the shared fixture that opens the expense editor in one of two ways. open() shows the
 * dialog without a modal loop and leaves it to the test, while run() goes through EditExpense and
 * drives the dialog from a timer. Both fill the same context and parent window, and the store
 * helpers read records back from disk so that tests see what was really written.
 */
#include "entry/gui/tests/EditorTest.h"

#include "core/ExpenseStore.h"
#include "core/RecordFile.h"
#include "platform/SystemTime.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace fdx::test {

void EditorTest::SetUp()
{
    TempEnvironment::SetUp();
    SystemTime today;
    today.year = kTodayYear;
    today.month = kTodayMonth;
    today.day = kTodayDay;
    today.dayOfWeek = 2;
    today.hour = 9;
    SetLocalNowForTesting(today);
}

void EditorTest::TearDown()
{
    // The editor's loader reads the data folder: it goes before the folder does.
    m_dialog.reset();
    // The dialog is also a Qt child of this window. Freed first, the window would delete it and
    // leave m_dialog to delete it again.
    m_parent.reset();
    // Takes back the fixed time from SetUp, so that later tests do not inherit it.
    SetLocalNowForTesting(std::nullopt);
    TempEnvironment::TearDown();
}

ExpenseRecord EditorTest::store(ExpenseRecord record, const QByteArray& receipt)
{
    EXPECT_EQ(WriteRecordWithImage(
                  record, reinterpret_cast<const std::uint8_t*>(receipt.constData()), static_cast<std::uint32_t>(receipt.size())),
        S_OK);
    // Read back from the file instead of returning the argument, so the caller gets the record as
    // storage left it.
    return stored(record.id);
}

ExpenseRecord EditorTest::stored(const ExpenseId& id)
{
    QString path;
    EXPECT_EQ(RecordPathFor(id, path), S_OK);
    // Zeroed first, so a failed read does not return indeterminate fields.
    ExpenseRecord record = ZeroedRecord();
    EXPECT_EQ(ReadExpenseRecord(path, record), S_OK);
    return record;
}

QByteArray EditorTest::fileBytes(const ExpenseId& id)
{
    QString path;
    EXPECT_EQ(RecordPathFor(id, path), S_OK);
    return ReadFileBytes(path);
}

ExpenseEditorDialog& EditorTest::open(const ExpenseRecord& record, QSize window)
{
    // The old dialog goes before its parent is replaced and before the context it writes to is
    // filled again.
    m_dialog.reset();
    PrepareEditorContext(m_context);
    m_context.receiptState = record.receiptLength != 0 ? ReceiptButtonState::ReceiptStored : ReceiptButtonState::ReceiptNone;
    m_context.record = record;
    m_parent = std::make_unique<QWidget>();
    m_parent->resize(window);
    m_dialog = std::make_unique<ExpenseEditorDialog>(m_context, m_parent.get());
    EXPECT_EQ(m_dialog->initialise(), S_OK);
    m_dialog->show();
    m_dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    return *m_dialog;
}

HRESULT EditorTest::run(ExpenseRecord& record, const std::function<void(ExpenseEditorDialog&)>& act)
{
    m_parent = std::make_unique<QWidget>();
    m_parent->resize(480, 800);
    // Queued before EditExpense because that call blocks in the dialog's modal loop. The timer
    // fires inside that loop, once the editor is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ExpenseEditorDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no editor is open";
            return;
        }
        // The offscreen platform does not activate a modal dialog as a window manager does.
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        act(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the editor is still open";
            dialog->cancel();
        }
    });
    PrepareEditorContext(m_context);
    return EditExpense(m_context, record, m_parent.get());
}

// A missing key is a fatal failure only within this function; the calling test carries on.
void EditorTest::press(QWidget* dialog, const char* key)
{
    auto* button = dialog->findChild<QPushButton*>(QLatin1String(key));
    ASSERT_NE(button, nullptr) << key;
    QTest::mouseClick(button, Qt::LeftButton);
}

void EditorTest::tap(QWidget* dialog, QPoint pos)
{
    QTest::mouseClick(dialog, Qt::LeftButton, Qt::NoModifier, pos);
}

} // namespace fdx::test
