#pragma once

#include <QIcon>

namespace fdx {

// The mail page's tab picture, an envelope, at the sizes the other tab pictures come in.
QIcon DrawMailTabIcon();

} // namespace fdx
