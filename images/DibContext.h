#pragma once

#include <QImage>
#include <QPainter>

namespace fdx {

// A bitmap with a painter active over it: what the drawing code treats as a memory device
// context with its bitmap selected. The context owns the bitmap; both go when it is
// destroyed, so there is no previous bitmap to put back. It cannot be copied or moved
// because the painter refers to the bitmap in place; hold it in a std::unique_ptr.
class DibContext {
public:
    // Takes over `bitmap`, converted to kBitmapFormat when it has another format.
    explicit DibContext(QImage bitmap);

    DibContext(const DibContext&) = delete;
    DibContext& operator=(const DibContext&) = delete;

    QImage& bitmap() { return m_bitmap; }
    const QImage& bitmap() const { return m_bitmap; }
    QPainter& painter() { return m_painter; }

private:
    QImage m_bitmap;
    // Declared after the bitmap, so it ends before the bitmap goes.
    QPainter m_painter;
};

} // namespace fdx
