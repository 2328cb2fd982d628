#pragma once

namespace fdx {

// Whether a recognition service is there to read a new receipt, so that the user can be
// asked to have it processed automatically. The recognition service answers this; until it
// is loaded, no service is available.
inline bool RecognitionServiceAvailable()
{
    return false;
}

} // namespace fdx
