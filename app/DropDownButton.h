#pragma once

#include <QToolButton>

namespace fdx {

// A toolbar button in bold with the drop-down mark; the window opens the button's menu
// itself, where it belongs under the toolbar.
class DropDownButton : public QToolButton {
    Q_OBJECT
public:
    DropDownButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fdx
