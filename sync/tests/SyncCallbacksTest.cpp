#include "sync/SyncCallbacks.h"

#include "core/ExpenseList.h"
#include "sync/SyncContext.h"
#include "sync/SyncStatus.h"
#include "sync/SyncWindow.h"
#include "tests/fixtures/RecordBuilders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

namespace fdx {
namespace {

using test::MakeRecord;

// A window with nothing open, which never holds the service's calls.
class QuietWindow final : public SyncWindow {
public:
    // Holds a reference only, so the list must outlive the window; in the fixture the list is
    // declared first and therefore destroyed later.
    explicit QuietWindow(ExpenseList& list)
        : m_list(list)
    {
    }
    HRESULT rebuildList() override { return m_list.RebuildList(); }
    void repaintListAndToolbar() override { }
    ExpenseRecord* openEditorRecord() const override { return nullptr; }
    void showRecognisedFieldsInEditor() override { }
    bool mustHoldServiceCalls() const override { return false; }

private:
    ExpenseList& m_list;
};

// Turns the program's id into the type the service's interface takes, byte for byte; both must
// have the same layout.
FdxExpenseId Wire(const ExpenseId& id)
{
    FdxExpenseId wire;
    std::memcpy(&wire, &id, sizeof wire);
    return wire;
}

// The callbacks as a service calls them: from a thread of its own, through the context.
class SyncCallbacksTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "fdx_sync_tests";
            static char* argv[] = { name, nullptr };
            new QCoreApplication(argc, argv);
        }
    }

    void SetUp() override
    {
        for (std::uint32_t n = 1; n <= 3; ++n) {
            ExpenseRecord record = MakeRecord(n, QStringLiteral("Vendor %1").arg(n));
            // Records 1 and 3 are pending and 2 is not, which gives the status test its count of
            // two.
            if (n != 2)
                record.flags |= kFlagRecognitionPending;
            ASSERT_EQ(collection.AppendRecordCopy(record), S_OK);
        }
        ASSERT_EQ(list.RebuildList(), S_OK);
        // The list is rebuilt before this, so it already shows the three records when the
        // callbacks open. The places without an object in this test are left null.
        context = BuildSyncContext({ &list, nullptr, nullptr, &collection, nullptr, nullptr });
        OpenSyncCallbacks(list, window, &receiver);
    }

    // The test that closes the callbacks itself gets here with them closed already, so closing
    // twice must do no harm.
    void TearDown() override { CloseSyncCallbacks(window); }

    // Runs `call` on a service thread while the GUI thread runs its events.
    static void OnServiceThread(const std::function<void()>& call)
    {
        std::atomic<bool> done = false;
        std::thread service([&] {
            call();
            done = true;
        });
        QElapsedTimer timer;
        timer.start();
        // Events have to run before the join: a callback that waits for the GUI thread would
        // otherwise block the service thread while this thread waits for it.
        while (!done && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        service.join();
    }

    // The order of these members matters: the list is built over the collection and the window
    // over the list.
    ExpenseCollection collection;
    ExpenseList list { collection };
    QuietWindow window { list };
    QObject receiver;
    FdxSyncContext* context = nullptr;
};

TEST_F(SyncCallbacksTest, TheServiceFindsReadsAndAddsRecordsOfTheCollection)
{
    FdxResult found = FDX_E_FAIL;
    FdxExpenseRecord* record = nullptr;
    FdxResult missing = FDX_S_OK;
    // A non-null start value that is never dereferenced; finding nullptr afterwards shows that the
    // callback itself cleared the pointer. pastEnd begins the same way.
    FdxExpenseRecord* none = reinterpret_cast<FdxExpenseRecord*>(&found);
    FdxExpenseRecord* first = nullptr;
    FdxExpenseRecord* pastEnd = reinterpret_cast<FdxExpenseRecord*>(&found);
    FdxResult appended = FDX_E_FAIL;
    OnServiceThread([&] {
        const FdxExpenseId two = Wire(test::IdNumber(2));
        found = context->findRecordById(&two, &record);
        const FdxExpenseId nine = Wire(test::IdNumber(9));
        missing = context->findRecordById(&nine, &none);
        first = context->recordAtIndex(0);
        // With three records the valid indexes are 0 to 2, so 3 is the first one past the end,
        // where a service stops its search.
        pastEnd = context->recordAtIndex(3);
        FdxExpenseRecord copy = *first;
        // The copy of record 1 needs an unused id, and 4 follows the three that SetUp added.
        copy.id = Wire(test::IdNumber(4));
        appended = context->appendRecordCopy(&copy);
    });
    EXPECT_EQ(found, FDX_S_OK);
    ExpenseRecord* stored = nullptr;
    ASSERT_EQ(collection.FindRecordById(test::IdNumber(2), stored), S_OK);
    EXPECT_EQ(reinterpret_cast<void*>(record), reinterpret_cast<void*>(stored)) << "the collection's own record";
    EXPECT_EQ(missing, FDX_E_FAIL);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(first), reinterpret_cast<void*>(collection.RecordAtIndex(0)));
    EXPECT_EQ(pastEnd, nullptr);
    EXPECT_EQ(appended, FDX_S_OK);
    ASSERT_EQ(collection.count(), 4u);
    EXPECT_EQ(collection.RecordAtIndex(3)->id, test::IdNumber(4));
    EXPECT_EQ(list.count(), 3u) << "an appended record is listed at the next rebuild";
}

TEST_F(SyncCallbacksTest, AfterClosingEveryCallbackFails)
{
    CloseSyncCallbacks(window);
    // Results start as successes, so each FDX_E_FAIL below must come from the callback.
    FdxResult found = FDX_S_OK;
    FdxExpenseRecord* record = nullptr;
    FdxExpenseRecord* first = nullptr;
    FdxResult appended = FDX_S_OK;
    FdxResult applied = FDX_S_OK;
    OnServiceThread([&] {
        const FdxExpenseId two = Wire(test::IdNumber(2));
        found = context->findRecordById(&two, &record);
        first = context->recordAtIndex(0);
        // An empty record serves here, as recordAtIndex has no record left to hand out for
        // copying.
        FdxExpenseRecord copy {};
        appended = context->appendRecordCopy(&copy);
        applied = context->applyRecognitionResult(&two, 0, context->expenseList, context->listView, context->toolbar,
            context->listViewManager, "<ExpenseVendor>Shop</ExpenseVendor>");
    });
    EXPECT_EQ(found, FDX_E_FAIL);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(appended, FDX_E_FAIL);
    EXPECT_EQ(applied, FDX_E_FAIL);
    EXPECT_EQ(collection.count(), 3u);
}

TEST_F(SyncCallbacksTest, TheContextHoldsTheProgramsObjectsInItsOrder)
{
    EXPECT_EQ(context->expenseList, &list);
    EXPECT_EQ(context->syncLock, SyncLock());
    EXPECT_EQ(context->reserved, 0u);
    EXPECT_EQ(context->expenseCollection, &collection);
    EXPECT_EQ(context->findRecordById, &FindRecordById);
    EXPECT_EQ(context->applyRecognitionResult, &ApplyRecognitionResult);
    EXPECT_EQ(context->recordAtIndex, &RecordAtIndex);
    EXPECT_EQ(context->appendRecordCopy, &AppendRecordCopy);
    // The lock is the service's: the program never holds it.
    EXPECT_EQ(pthread_mutex_trylock(SyncLock()), 0);
    pthread_mutex_unlock(SyncLock());
}

TEST_F(SyncCallbacksTest, ThePendingExpensesAreCountedAmongTheListed)
{
    EXPECT_EQ(CheckExpenseSyncStatus(list), 2u);
    // A hidden expense is not counted, though the collection still holds it.
    ASSERT_EQ(list.RemoveListEntry(static_cast<std::uint32_t>(list.PositionOf(test::IdNumber(1)))), S_OK);
    EXPECT_EQ(CheckExpenseSyncStatus(list), 1u);
}

} // namespace
} // namespace fdx
