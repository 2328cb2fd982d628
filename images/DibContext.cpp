/*
 * Settles the pixel format before painting starts; a null bitmap leaves the painter inactive.
 */
#include "images/DibContext.h"

#include "images/Bitmap.h"

namespace fdx {

DibContext::DibContext(QImage bitmap)
    : m_bitmap(bitmap.format() == kBitmapFormat ? std::move(bitmap) : bitmap.convertToFormat(kBitmapFormat))
{
    if (!m_bitmap.isNull())
        m_painter.begin(&m_bitmap);
}

} // namespace fdx
