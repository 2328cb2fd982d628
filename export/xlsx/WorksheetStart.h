#pragma once

#include "export/xlsx/XmlEmitter.h"

namespace fdx {

// <worksheet> with the SpreadsheetML main namespace as default and the prefix r.
void WorksheetStart(XmlEmitter& xml);

} // namespace fdx
