/*
 * Answers from the override when one is set, otherwise from the sync service.
 */
#include "entry/gui/RecognitionService.h"

#include "sync/SyncServiceLoader.h"

namespace fdx {
namespace {

std::optional<bool> g_availableForTesting;

} // namespace

bool RecognitionServiceAvailable()
{
    // The argument is evaluated first, so SyncServiceAvailable runs even under an override.
    return g_availableForTesting.value_or(SyncServiceAvailable());
}

void SetRecognitionServiceAvailableForTesting(std::optional<bool> available)
{
    g_availableForTesting = available;
}

} // namespace fdx
