#pragma once

#include <optional>

namespace fdx {

// Whether a recognition service is loaded to read a new receipt, so that the user can be
// asked to have it processed automatically.
bool RecognitionServiceAvailable();

// Tests answer the question themselves; nullopt hands it back to the loaded service.
void SetRecognitionServiceAvailableForTesting(std::optional<bool> available);

} // namespace fdx
