/*
 * Carries a service's C calls over to the expense list and window on the GUI thread. The callbacks
 * check the pointers they are given, copy the id, text or record they need, and pass a lambda to
 * CallOnGuiThread, which blocks the service's thread until the work ends or the gate shuts. The
 * list and window pointers are set before the gate opens and are read inside those lambdas.
 */
#include "sync/SyncCallbacks.h"

#include "core/ExpenseList.h"
#include "sync/ApplyRecognitionResult.h"
#include "sync/GuiThreadGate.h"
#include "sync/SyncWindow.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace fdx {
namespace {

// Set and read on the GUI thread only: the gate carries every call there.
ExpenseList* g_list = nullptr;
SyncWindow* g_window = nullptr;

// The service's record is the program's, byte for byte.
static_assert(sizeof(FdxExpenseRecord) == sizeof(ExpenseRecord));
// Equal sizes alone would not show two fields swapped, so offsets are compared too; the casts and
// memcpy calls below rely on this layout.
static_assert(offsetof(FdxExpenseRecord, id) == offsetof(ExpenseRecord, id));
static_assert(offsetof(FdxExpenseRecord, flags) == offsetof(ExpenseRecord, flags));
static_assert(offsetof(FdxExpenseRecord, date) == offsetof(ExpenseRecord, date));
static_assert(offsetof(FdxExpenseRecord, vendor) == offsetof(ExpenseRecord, vendor));
static_assert(offsetof(FdxExpenseRecord, receiptLength) == offsetof(ExpenseRecord, receiptLength));
static_assert(sizeof(FdxExpenseId) == sizeof(ExpenseId));

ExpenseId IdOf(const FdxExpenseId& id)
{
    ExpenseId copy;
    std::memcpy(static_cast<void*>(&copy), &id, sizeof copy);
    return copy;
}

} // namespace

void OpenSyncCallbacks(ExpenseList& list, SyncWindow& window, QObject* guiObject)
{
    g_list = &list;
    g_window = &window;
    OpenGuiThreadGate(guiObject, [&window] { return window.mustHoldServiceCalls(); });
}

void CloseSyncCallbacks(const SyncWindow& window)
{
    if (g_window != &window)
        return;
    // Shutting the gate ends its term, so calls still queued are dropped before they could read
    // the pointers cleared next.
    ShutGuiThreadGate();
    g_list = nullptr;
    g_window = nullptr;
}

} // namespace fdx

using fdx::CallOnGuiThread;
using fdx::g_list;
using fdx::g_window;

extern "C" FdxResult FindRecordById(const FdxExpenseId* id, FdxExpenseRecord** record)
{
    if (id == nullptr || record == nullptr)
        return FDX_E_FAIL;
    const fdx::ExpenseId wanted = fdx::IdOf(*id);
    fdx::ExpenseRecord* found = nullptr;
    // A failed lookup and a shut gate look the same to the service: FDX_E_FAIL and a null record.
    const fdx::HRESULT hr = CallOnGuiThread([&] { return g_list->collection().FindRecordById(wanted, found); });
    *record = fdx::SUCCEEDED(hr) ? reinterpret_cast<FdxExpenseRecord*>(found) : nullptr;
    return fdx::SUCCEEDED(hr) ? FDX_S_OK : FDX_E_FAIL;
}

extern "C" FdxResult ApplyRecognitionResult(const FdxExpenseId* id, uint32_t, void*, void*, void*, void*, const char* result)
{
    // The words the service passes back are the program's own, which it holds already.
    if (id == nullptr || result == nullptr)
        return FDX_E_FAIL;
    // Copies: a call let go at closing must leave nothing of the service's behind.
    const fdx::ExpenseId wanted = fdx::IdOf(*id);
    const std::string text(result);
    // The result goes back unchanged, whereas FindRecordById and AppendRecordCopy turn every
    // failure into FDX_E_FAIL.
    return CallOnGuiThread([wanted, text] { return fdx::ApplyRecognitionResult(wanted, *g_list, *g_window, text.c_str()); });
}

extern "C" FdxExpenseRecord* RecordAtIndex(uint32_t index)
{
    fdx::ExpenseRecord* record = nullptr;
    const fdx::HRESULT hr = CallOnGuiThread([&] {
        record = g_list->collection().RecordAtIndex(index);
        // Success here means only that the lookup ran; the record itself may still be null.
        return fdx::S_OK;
    });
    return fdx::SUCCEEDED(hr) ? reinterpret_cast<FdxExpenseRecord*>(record) : nullptr;
}

extern "C" FdxResult AppendRecordCopy(const FdxExpenseRecord* record)
{
    if (record == nullptr)
        return FDX_E_FAIL;
    fdx::ExpenseRecord copy;
    // Copied on the calling thread and captured by value, so the queued work does not read the
    // service's memory.
    std::memcpy(static_cast<void*>(&copy), record, sizeof copy);
    const fdx::HRESULT hr = CallOnGuiThread([copy] { return g_list->collection().AppendRecordCopy(copy); });
    return fdx::SUCCEEDED(hr) ? FDX_S_OK : FDX_E_FAIL;
}
