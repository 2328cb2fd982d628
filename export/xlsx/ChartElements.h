#pragma once

#include "export/xlsx/XmlEmitter.h"

#include <QStringView>

#include <cstddef>

namespace fdx {

// Elements that both chart kinds write.

// <c:chartSpace> with the prefixes a, c and r.
void ChartSpaceStart(XmlEmitter& xml);
// <c:ptCount val="n"/>
void PointCount(XmlEmitter& xml, std::size_t count);
// <c:pt idx="i"><c:v>value</c:v></c:pt>
void Point(XmlEmitter& xml, std::size_t index, QStringView value);

} // namespace fdx
