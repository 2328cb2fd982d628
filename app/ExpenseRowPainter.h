#pragma once

#include "core/ExpenseRecord.h"

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QRgb>
#include <QSize>

class QPainter;
class QPalette;

namespace fdx {

// Draws the rows of the expense list. Everything a row has apart from its texts (background,
// status icon, bottom line) comes from one of four images prepared for the row size and kept
// until it changes, so scrolling copies an image and draws three short texts per row and
// creates no drawing objects.
class ExpenseRowPainter {
public:
    // Device-independent pixels: the 96-dpi figures as they are, Qt scales them.
    static constexpr int kRowHeight = 30;

    ExpenseRowPainter();

    // The record's row into row. The background is the palette's base colour, or its
    // highlight colour for a selected row, both of the active group so that a selection keeps
    // its look while the window is in the background.
    void paint(QPainter& painter, const QRect& row, const ExpenseRecord& record, bool selected, const QPalette& palette);

    // How many row images have been made so far, for checking that rows reuse them.
    int preparedImageCount() const { return m_preparedImageCount; }

    // The box the status icon is drawn into, in row coordinates.
    static QRect IconBox();
    // A smaller icon is centred in the box at its own size; one that fills the box in both
    // directions is stretched to it.
    static QRect StatusIconRect(QSize icon, const QRect& box);
    // Where the texts go in a row of the given size, in row coordinates.
    static QRect TextArea(QSize row);

private:
    enum State { Normal, NormalPending, Selected, SelectedPending, StateCount };

    // What the prepared images depend on; any change drops them all.
    struct ImageKey {
        QSize size;
        qreal ratio = 0.0;
        QRgb base = 0;
        QRgb highlight = 0;

        friend bool operator==(const ImageKey&, const ImageKey&) = default;
    };

    void prepareIcons(qreal ratio);
    const QPixmap& rowImage(State state);
    QPixmap makeRowImage(State state) const;

    ImageKey m_key;
    QPixmap m_images[StateCount];
    int m_preparedImageCount = 0;

    // The two status icons with their white turned transparent, made once per pixel ratio.
    qreal m_iconRatio = 0.0;
    QPixmap m_statusIcon;
    QPixmap m_pendingIcon;

    QRect m_textSlot;
    QFont m_vendorFont;
    QFont m_detailFont;
};

} // namespace fdx
