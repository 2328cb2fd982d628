#include "sync/GuiThreadGate.h"

#include <QObject>
#include <QThread>
#include <QTimer>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace fdx {
namespace {

struct PendingCall {
    std::function<HRESULT()> work;
    HRESULT result = E_FAIL;
    bool finished = false;
};

struct GateState {
    std::mutex mutex;
    std::condition_variable changed;
    QObject* receiver = nullptr;
    QThread* guiThread = nullptr;
    std::function<bool()> mustWait;
    // Each opening of the gate is a new term; a call belongs to the term it came in.
    std::uint64_t term = 0;
};

// Never destroyed: a service thread may still be in a call while the process ends, and a
// condition variable destroyed under a waiter would hold up the exit.
GateState& Gate()
{
    static GateState* const state = new GateState;
    return *state;
}

void Deliver(const std::shared_ptr<PendingCall>& call, std::uint64_t term)
{
    GateState& gate = Gate();
    QObject* receiver = nullptr;
    std::function<bool()> mustWait;
    {
        const std::lock_guard lock(gate.mutex);
        // The gate shut meanwhile and its caller has gone with E_FAIL.
        if (gate.term != term || gate.receiver == nullptr)
            return;
        receiver = gate.receiver;
        mustWait = gate.mustWait;
    }
    if (mustWait && mustWait()) {
        QTimer::singleShot(kGateRetryMilliseconds, receiver, [call, term] { Deliver(call, term); });
        return;
    }
    const HRESULT result = call->work();
    const std::lock_guard lock(gate.mutex);
    call->result = result;
    call->finished = true;
    gate.changed.notify_all();
}

} // namespace

void OpenGuiThreadGate(QObject* receiver, std::function<bool()> mustWait)
{
    GateState& gate = Gate();
    const std::lock_guard lock(gate.mutex);
    ++gate.term;
    gate.receiver = receiver;
    gate.guiThread = receiver->thread();
    gate.mustWait = std::move(mustWait);
    gate.changed.notify_all();
}

void ShutGuiThreadGate()
{
    GateState& gate = Gate();
    const std::lock_guard lock(gate.mutex);
    ++gate.term;
    gate.receiver = nullptr;
    gate.guiThread = nullptr;
    gate.mustWait = nullptr;
    gate.changed.notify_all();
}

HRESULT CallOnGuiThread(std::function<HRESULT()> work)
{
    GateState& gate = Gate();
    std::unique_lock lock(gate.mutex);
    if (gate.receiver == nullptr)
        return E_FAIL;
    if (QThread::currentThread() == gate.guiThread) {
        // Waiting for itself would never end.
        lock.unlock();
        return work();
    }
    auto call = std::make_shared<PendingCall>();
    call->work = std::move(work);
    const std::uint64_t term = gate.term;
    QMetaObject::invokeMethod(
        gate.receiver, [call, term] { Deliver(call, term); }, Qt::QueuedConnection);
    gate.changed.wait(lock, [&] { return call->finished || gate.term != term; });
    return call->finished ? call->result : E_FAIL;
}

} // namespace fdx
