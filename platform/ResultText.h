#pragma once

#include "platform/HResult.h"

#include <QString>

namespace fdx {

// The system's own wording for a result code, shown where a failure has no message of its
// own: the text of a system error for codes made by HResultFromErrno, the system's fixed
// texts for the common COM codes, and the code in hexadecimal for anything else.
QString ResultText(HRESULT hr);

} // namespace fdx
