#pragma once

#include "core/ExpenseCollection.h"
#include "core/ExpenseList.h"
#include "core/ExpenseRecord.h"
#include "export/pdf/tests/PdfTestSupport.h"
#include "tests/fixtures/RecordingPrompt.h"
#include "tests/fixtures/TempEnvironment.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace fdx::test {

// A temporary environment with a collection and a list sorted by vendor, and helpers that
// write the list's statement to memory or to a file.
class ReportFixture : public TempEnvironment {
protected:
    void SetUp() override;

    // An expense "Row-NNN" (so the list keeps the order of creation) that is only in the
    // collection, or also on disk with a receipt.
    ExpenseRecord& addExpense(std::uint32_t n, std::int32_t whole = 12, std::int32_t hundredths = 50);
    ExpenseRecord& addExpenseWithReceipt(std::uint32_t n, const QByteArray& jpeg);
    void addExpenses(std::uint32_t count);
    void rebuild();

    // The statement written to memory; the result is checked against `expected`.
    QByteArray exportToMemory(HRESULT expected = S_OK, const QString& logo = {});
    [[nodiscard]] HRESULT exportToFile(const QString& path, const QString& logo = {});

    ExpenseCollection collection;
    std::unique_ptr<ExpenseList> list;
    RecordingPrompt prompt;
    bool messageShown = false;
};

ExpenseRecord ExpenseNumber(std::uint32_t n, std::int32_t whole, std::int32_t hundredths);

} // namespace fdx::test
