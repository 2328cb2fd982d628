#pragma once

#include <QPixmap>
#include <QRectF>
#include <QSize>

class QPainter;

namespace fdx {

// The program's own pictures, each named after the resource number it stands for: the
// splash picture, the two status icons of the expense list, the three pictures of the
// editor's receipt button and the six icons beside the editor's fields.
enum class ProgramPicture {
    Splash153,
    ListStatus156,
    ListPending230,
    ReceiptNone217,
    ReceiptBusy218,
    ReceiptStored222,
    FieldAmount157,
    FieldDate158,
    FieldVendor159,
    FieldDescription171,
    FieldOne257,
    FieldTwo258
};

// The picture's own size in pixels at 96 dpi, which callers scale by the screen's dots per
// inch as they would a bitmap.
QSize NaturalSize(ProgramPicture picture);

// The picture drawn for size (device-independent pixels) at the given device pixel ratio, so
// it is drawn at the screen's real resolution rather than scaled up. The status icons come on
// white, which their painter treats as transparent; the splash picture is opaque; the others
// have a transparent background.
QPixmap DrawProgramPicture(ProgramPicture picture, QSize size, qreal devicePixelRatio = 1.0);

// Where the program's mark (the rounded square with the receipt and the tick) sits on the
// splash picture's grid, which is also the mark's own drawing grid.
inline constexpr QRectF kProgramMark(28, 28, 120, 120);

// Draws the mark in the painter's current coordinates, in grid units, with nothing around
// it: the splash picture, the program icon and its scalable form are all drawn from this.
void DrawProgramMark(QPainter& p);

} // namespace fdx
