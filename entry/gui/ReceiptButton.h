#pragma once

#include "entry/gui/ExpenseEditor.h"

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QRect>

namespace fdx {

// The editor's receipt button: the picture of its state, or in ReceiptShown the receipt
// itself, fitted inside the button.
class ReceiptButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ReceiptButton(QWidget* parent);

    void setState(ReceiptButtonState state);
    ReceiptButtonState state() const { return m_state; }

    // The decoded receipt and the part of it to show (inclusive pixel coordinates).
    void setThumbnail(const QImage& image, const QRect& visible);

    // The size of the decoded receipt it holds; empty without one.
    QSize thumbnailSize() const { return m_image.size(); }

    // Where the thumbnail goes inside a button of this size.
    static QRect ThumbnailTarget(QSize button, const QRect& visible);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawThumbnail(QPainter& p);

    ReceiptButtonState m_state = ReceiptButtonState::ReceiptBusy;
    QImage m_image;
    QRect m_visible;
    // The fitted thumbnail, kept so that a repaint does not scale a photograph again.
    QPixmap m_fitted;
};

} // namespace fdx
