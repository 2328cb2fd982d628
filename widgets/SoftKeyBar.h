#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QPushButton;

namespace fdx {

// The two-key bar at the bottom of the window and of every full-window dialog: a left key
// ("Cancel", "Quit") and a right key ("Submit", "Menu"). Each key gets an object name that
// says what it is; a key that stands for a numbered command carries that number as its
// command property. F1 presses the left key and F2 the right one, while it is shown.
class SoftKeyBar : public QWidget {
    Q_OBJECT
public:
    explicit SoftKeyBar(QWidget* parent = nullptr);

    void setLeftKey(const QString& text, const QString& objectName, std::optional<int> command = std::nullopt);
    void setRightKey(const QString& text, const QString& objectName, std::optional<int> command = std::nullopt);
    QPushButton* leftKey() const { return m_left; }
    QPushButton* rightKey() const { return m_right; }

signals:
    void leftPressed();
    void rightPressed();

private:
    QPushButton* m_left;
    QPushButton* m_right;
};

} // namespace fdx
