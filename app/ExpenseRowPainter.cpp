/*
 * Draws a list row in two layers: a prepared image with background, status icon and bottom line,
 * then the vendor, amount and date on top. paint() compares the row size, pixel ratio and two
 * palette colours with m_key and drops the images when one differs. rowImage() then makes an image
 * the first time its state is drawn, preparing the icons before makeRowImage() uses them. Geometry
 * is kept in row coordinates and moved to the row's place only when drawing.
 */
#include "app/ExpenseRowPainter.h"

#include "app/ExpenseRowTexts.h"
#include "widgets/ProgramPictures.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>

namespace fdx {

namespace {

constexpr int kIconBoxSide = 28;
constexpr int kIconBoxLeft = 2;
constexpr int kIconBoxTop = 1;
constexpr int kTextGap = 4;
// Every text slot spans the text area except the last 3 % on the right, so the date never
// touches the list's border.
constexpr double kSlotRightFraction = 0.97;
constexpr int kVendorPixels = 15;
constexpr int kDetailPixels = 12;
const QColor kAmountColour(0, 0, 255);
// The pen a fresh drawing context starts with.
const QColor kLineColour(0, 0, 0);

// Qt draws "&" as itself unless asked for mnemonics, so "Taxi & Co" shows as typed.
constexpr int kTextFlags = Qt::TextSingleLine;

QFont RowFont(int pixels)
{
    QFont font = QGuiApplication::font();
    // A pixel size ties the text to the fixed row height: 15 for the vendor at the top and 12 for
    // the line at the bottom share 30 pixels.
    font.setPixelSize(pixels);
    font.setWeight(QFont::Bold);
    return font;
}

// The status icons are drawn on white, which the list shows as transparent.
QPixmap WithoutWhite(QPixmap pixmap)
{
    // MaskInColor marks the white pixels, and the marked pixels are the ones the mask hides.
    const QImage mask = pixmap.toImage().createMaskFromColor(qRgb(255, 255, 255), Qt::MaskInColor);
    pixmap.setMask(QBitmap::fromImage(mask));
    return pixmap;
}

} // namespace

ExpenseRowPainter::ExpenseRowPainter()
    : m_vendorFont(RowFont(kVendorPixels))
    , m_detailFont(RowFont(kDetailPixels))
{
}

QRect ExpenseRowPainter::IconBox()
{
    return QRect(kIconBoxLeft, kIconBoxTop, kIconBoxSide, kIconBoxSide);
}

QRect ExpenseRowPainter::StatusIconRect(QSize icon, const QRect& box)
{
    if (icon.width() >= box.width() && icon.height() >= box.height())
        return box;
    // In the 28-pixel box at (2, 1), a 16 by 16 icon lands at x = 2 + 6 = 8 and y = 1 + 6 = 7.
    return QRect(box.left() + (box.width() - icon.width()) / 2, box.top() + (box.height() - icon.height()) / 2, icon.width(),
        icon.height());
}

QRect ExpenseRowPainter::TextArea(QSize row)
{
    // QRect::right() is the last column inside the box, 29 here, so the 1 steps past it and the
    // gap puts the text at 34.
    const int left = IconBox().right() + 1 + kTextGap;
    return QRect(left, 0, row.width() - left, row.height());
}

void ExpenseRowPainter::paint(
    QPainter& painter, const QRect& row, const ExpenseRecord& record, bool selected, const QPalette& palette)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    const ImageKey key { row.size(), ratio, palette.color(QPalette::Active, QPalette::Base).rgba(),
        palette.color(QPalette::Active, QPalette::Highlight).rgba() };
    if (key != m_key) {
        m_key = key;
        // A null image marks a state as not yet made, so only the states that get drawn are made
        // again.
        for (QPixmap& image : m_images)
            image = QPixmap();
        const QRect area = TextArea(row.size());
        // A row 200 wide has a text area of 166, and 166 * 0.97 = 161.02 gives a slot 161 wide.
        m_textSlot = QRect(area.left(), area.top(), static_cast<int>(area.width() * kSlotRightFraction), area.height());
    }

    const bool pending = (record.flags & kFlagRecognitionPending) != 0;
    const State state = selected ? (pending ? SelectedPending : Selected) : (pending ? NormalPending : Normal);
    painter.drawPixmap(row.topLeft(), rowImage(state));

    // The painter belongs to the caller, so its font and pen are put back at the end.
    const QFont oldFont = painter.font();
    const QPen oldPen = painter.pen();
    const QColor textColour = palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text);
    const QRect slot = m_textSlot.translated(row.topLeft());

    painter.setFont(m_vendorFont);
    painter.setPen(textColour);
    painter.drawText(slot, kTextFlags | Qt::AlignTop | Qt::AlignLeft, RowVendorText(record));

    painter.setFont(m_detailFont);
    // Blue would vanish on the highlight, so a selected row keeps to the highlight's text colour.
    painter.setPen(selected ? textColour : kAmountColour);
    painter.drawText(slot, kTextFlags | Qt::AlignBottom | Qt::AlignLeft, RowAmountText(record));
    painter.setPen(textColour);
    painter.drawText(slot, kTextFlags | Qt::AlignBottom | Qt::AlignRight, RowDateText(record));

    painter.setFont(oldFont);
    painter.setPen(oldPen);
}

void ExpenseRowPainter::prepareIcons(qreal ratio)
{
    // The ratio starts at 0.0, so the first call makes the icons; later size or colour changes
    // reuse them.
    if (ratio == m_iconRatio)
        return;
    m_iconRatio = ratio;
    const QRect box = IconBox();
    const QRect iconRect = StatusIconRect(NaturalSize(ProgramPicture::ListStatus156), box);
    m_statusIcon = WithoutWhite(DrawProgramPicture(ProgramPicture::ListStatus156, iconRect.size(), ratio));
    m_pendingIcon = WithoutWhite(DrawProgramPicture(ProgramPicture::ListPending230, box.size(), ratio));
}

const QPixmap& ExpenseRowPainter::rowImage(State state)
{
    QPixmap& image = m_images[state];
    if (image.isNull()) {
        prepareIcons(m_key.ratio);
        image = makeRowImage(state);
        ++m_preparedImageCount;
    }
    return image;
}

QPixmap ExpenseRowPainter::makeRowImage(State state) const
{
    // The pixmap is sized in device pixels: a 200 by 30 row at ratio 2 needs 400 by 60. Setting
    // the ratio afterwards lets the drawing below keep to row coordinates.
    QPixmap image(m_key.size * m_key.ratio);
    image.setDevicePixelRatio(m_key.ratio);
    const bool selected = state == Selected || state == SelectedPending;
    image.fill(QColor::fromRgba(selected ? m_key.highlight : m_key.base));

    QPainter p(&image);
    const QRect box = IconBox();
    const QRect iconRect = StatusIconRect(NaturalSize(ProgramPicture::ListStatus156), box);
    if (state == NormalPending || state == SelectedPending)
        p.drawPixmap(QRect(iconRect.topLeft(), box.size()), m_pendingIcon);
    else
        p.drawPixmap(iconRect, m_statusIcon);
    // The line takes the last pixel row, y = 29 in a row 30 high.
    p.fillRect(QRect(0, m_key.size.height() - 1, m_key.size.width(), 1), kLineColour);
    return image;
}

} // namespace fdx
