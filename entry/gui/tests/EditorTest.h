#pragma once

#include "entry/gui/ExpenseEditor.h"
#include "entry/gui/ExpenseEditorDialog.h"

#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/TempEnvironment.h"
#include "tests/fixtures/TestApplication.h"

#include <QByteArray>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

namespace fdx::test {

// The editor on records stored in a temporary data folder, on a fixed "today" (22/12/2026)
// and the en_US locale the tests run in, so the home currency is USD.
class EditorTest : public TempEnvironment {
protected:
    static constexpr std::uint16_t kTodayYear = 2026;
    static constexpr std::uint16_t kTodayMonth = 12;
    static constexpr std::uint16_t kTodayDay = 22;

    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override;
    void TearDown() override;

    // Writes the record file, with the receipt bytes when given, and returns the record as stored.
    ExpenseRecord store(ExpenseRecord record, const QByteArray& receipt = {});
    // The stored header of the record's file.
    ExpenseRecord stored(const ExpenseId& id);
    QByteArray fileBytes(const ExpenseId& id);

    // Opens the editor without running it modally, in a window of the given size, shown and
    // active, as EditExpense prepares it.
    ExpenseEditorDialog& open(const ExpenseRecord& record, QSize window = QSize(480, 800));
    // Runs EditExpense on the record; `act` drives the editor once it is up and active, and
    // must end it.
    // An editor still open afterwards is cancelled, so a failed check never hangs the test.
    [[nodiscard]] HRESULT run(ExpenseRecord& record, const std::function<void(ExpenseEditorDialog&)>& act);

    static void press(QWidget* dialog, const char* key);
    // Clicks the dialog's own background at pos, as a plain tap.
    static void tap(QWidget* dialog, QPoint pos);

    EditorContext m_context;
    std::unique_ptr<QWidget> m_parent;
    std::unique_ptr<ExpenseEditorDialog> m_dialog;
};

} // namespace fdx::test
