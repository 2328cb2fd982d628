#include "sync/service/RecognitionService.h"

#include "core/RecordFile.h"
#include "platform/MallocBlock.h"
#include "settings/SyncFlags.h"
#include "sync/service/ExitGuard.h"
#include "sync/service/PendingExpenses.h"
#include "sync/service/RecognitionChild.h"
#include "sync/service/RecognitionResultText.h"

#include <QLoggingCategory>

#include <pthread.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace fdx {

namespace {

Q_LOGGING_CATEGORY(lcService, "fendrix.sync.service")

constexpr std::chrono::seconds kWakeInterval { 2 };

FdxExpenseId ToServiceId(const Guid& id)
{
    FdxExpenseId serviceId;
    static_assert(sizeof serviceId == sizeof id);
    std::memcpy(&serviceId, &id, sizeof id);
    return serviceId;
}

} // namespace

// The record is the program's: copied at once, under the sync lock the program offers for it.
FdxExpenseRecord RecognitionService::copyOf(const FdxExpenseRecord& live) const
{
    auto* lock = static_cast<pthread_mutex_t*>(m_context.syncLock);
    const bool locked = lock && pthread_mutex_lock(lock) == 0;
    const FdxExpenseRecord copy = live;
    if (locked)
        pthread_mutex_unlock(lock);
    return copy;
}

void RecognitionService::run()
{
    for (;;) {
        std::this_thread::sleep_for(kWakeInterval);
        poll();
        // Armed after a first round, so that what that round created is torn down after it.
        ArmExitGuard();
    }
}

void RecognitionService::poll()
{
    std::vector<Guid> pending;
    {
        const ExitGuardedWork work;
        if (FAILED(ReadPendingExpenses(pending))) {
            qCWarning(lcService) << "the sync flags could not be read";
            return;
        }
    }
    for (const Guid& id : pending)
        handle(id);
}

void RecognitionService::handle(const Guid& id)
{
    const FdxExpenseId serviceId = ToServiceId(id);
    FdxExpenseRecord* live = nullptr;
    // Not in the collection (gone, or the program closing): the flag stays for a later round.
    if (m_context.findRecordById(&serviceId, &live) < 0 || !live)
        return;
    const FdxExpenseRecord current = copyOf(*live);

    std::string key;
    MallocBlock receipt;
    std::uint32_t length = 0;
    {
        const ExitGuardedWork work;
        key = GuidToRegistryForm(id).toStdString();
        // A flag left over from a result already applied: the expense waits for nothing.
        if (!(current.flags & FDX_FLAG_RECOGNITION_PENDING)) {
            (void)ClearSyncFlag(id); // a flag deleted meanwhile is just as good
            m_unapplied.erase(key);
            return;
        }
        if (!m_unapplied.contains(key)) {
            std::uint8_t* bytes = nullptr;
            if (SUCCEEDED(ReadJPEGFromCache(id, bytes, length)))
                receipt.reset(bytes);
        }
    }

    auto unapplied = m_unapplied.find(key);
    std::string result;
    if (unapplied != m_unapplied.end()) {
        result = unapplied->second;
    } else {
        ReceiptFields fields;
        // A receipt that cannot be read gives no fields, and the result keeps the current values.
        if (receipt && FAILED(RecogniseInChildProcess(receipt.get(), length, fields)))
            fields = {};
        const ExitGuardedWork work;
        result = BuildRecognitionResult(fields, &current);
        // Released here: freeing the buffer writes a trace line, and the trace's category
        // is one of the statics an exit tears down.
        receipt.reset();
    }
    if (!apply(id, result)) {
        m_unapplied[key] = result;
        return;
    }
    m_unapplied.erase(key);
    const ExitGuardedWork work;
    if (FAILED(ClearSyncFlag(id)))
        qCWarning(lcService) << "the sync flag of" << key.c_str() << "could not be deleted";
}

bool RecognitionService::apply(const Guid& id, const std::string& result)
{
    const FdxExpenseId serviceId = ToServiceId(id);
    return m_context.applyRecognitionResult(&serviceId, 0, m_context.expenseList, m_context.listView, m_context.toolbar,
               m_context.listViewManager, result.c_str())
        >= 0;
}

} // namespace fdx
