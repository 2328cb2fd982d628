#pragma once

#include "export/xlsx/XmlEmitter.h"

#include <QStringView>

namespace fdx {

// A start tag carrying the SpreadsheetML main namespace as default and the prefixes a, c,
// cp, r and xdr, as styles, workbooks, chart sheets and the chart's drawing open.
void StartWithSixNamespaces(XmlEmitter& xml, QStringView name);

} // namespace fdx
