/*
 * Builds the ground for the list view tests: records written to disk, loaded, listed and shown in
 * a real window, plus helpers that act on rows as a pointer does. The records must be written
 * before LoadAllRecords, and the list is rebuilt before the view is made on its model. The mouse
 * helpers send their events to the viewport, and the range helper joins press, move and release.
 */
#pragma once

#include "app/ExpenseListModel.h"
#include "app/ExpenseListView.h"
#include "core/ExpenseList.h"
#include "core/RecordFile.h"
#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/TempEnvironment.h"
#include "tests/fixtures/TestApplication.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace fdx::test {

// Eight expenses on disk and in the collection, listed newest first so that row r holds the
// expense with vendor "V<r>", in a view five rows high on a shown window.
class ExpenseListViewFixture : public TempEnvironment {
protected:
    static constexpr int kRows = 8;
    static constexpr int kVisibleRows = 5;

    static void SetUpTestSuite() { EnsureTestApplication(); }

    void SetUp() override
    {
        TempEnvironment::SetUp();
        for (int row = 0; row < kRows; ++row) {
            // Row 0 is dated 12/20 with id 1 and $1.25, row 7 is dated 12/13 with id 8 and $8.25,
            // so newest first gives rising row numbers.
            ExpenseRecord record = MakeRecord(static_cast<std::uint32_t>(row + 1), QStringLiteral("V%1").arg(row), 2026, 12,
                static_cast<std::uint16_t>(20 - row), row + 1, 25);
            ASSERT_EQ(WriteExpenseRecord(record), S_OK);
        }
        ASSERT_EQ(m_collection.LoadAllRecords(), S_OK);
        ASSERT_EQ(m_list.RebuildList(), S_OK);
        m_window.resize(240, 320);
        m_view = new ExpenseListView(m_model, &m_window);
        m_view->setFrameShape(QFrame::NoFrame);
        // Without a frame, 5 times 30 pixels leaves the viewport exactly five rows high.
        m_view->setGeometry(0, 0, 240, kVisibleRows * 30);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    QWidget* viewport() const { return m_view->viewport(); }

    // Scrolls first, so a press lands inside the viewport. moveTo and release leave the scroll
    // position alone and use the place the row has now.
    QPoint rowPoint(int row) const
    {
        m_view->scrollTo(m_model.index(row));
        return m_view->visualRect(m_model.index(row)).center();
    }

    QString vendorAt(int row) const { return RecordText(m_list.entry(static_cast<std::uint32_t>(row))->vendor); }

    QStringList listedVendors() const
    {
        QStringList vendors;
        for (std::uint32_t row = 0; row < m_list.count(); ++row)
            vendors.append(vendorAt(static_cast<int>(row)));
        return vendors;
    }

    void press(int row) { QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(row)); }
    void moveTo(QPoint point) { QTest::mouseMove(viewport(), point); }
    void moveTo(int row) { moveTo(m_view->visualRect(m_model.index(row)).center()); }
    void release(QPoint point) { QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, point); }
    void release(int row) { release(m_view->visualRect(m_model.index(row)).center()); }

    // Selects rows first to last as a drag of the pen does.
    void dragSelect(int first, int last)
    {
        press(first);
        moveTo(last);
        release(last);
    }

    ExpenseCollection m_collection;
    ExpenseList m_list { m_collection };
    ExpenseListModel m_model { m_list };
    QWidget m_window;
    // Owned by m_window, which is declared after the model and so is destroyed, view included,
    // before it.
    ExpenseListView* m_view = nullptr;
};

} // namespace fdx::test
