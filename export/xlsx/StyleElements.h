#pragma once

#include "export/xlsx/XmlEmitter.h"

#include <QStringView>

namespace fdx {

// Style elements that the data and the chart workbooks' styles share.

// Tahoma 10 in black, regular or bold.
void FontElement(XmlEmitter& xml, bool bold);
void PatternFillElement(XmlEmitter& xml, QStringView patternType);
void SolidFillElement(XmlEmitter& xml, QStringView rgb);
// <borders>: none; thin left, right and top; thin on all four sides.
void BordersElement(XmlEmitter& xml);

} // namespace fdx
