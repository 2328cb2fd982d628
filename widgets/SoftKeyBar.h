#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

namespace fdx {

// The two-key bar at the bottom of the window and of every full-window dialog: a left key
// ("Cancel", "Quit") and a right key ("Submit", "Menu"). Each key's object name carries the
// command it stands for, so tests can find it.
class SoftKeyBar : public QWidget {
    Q_OBJECT
public:
    explicit SoftKeyBar(QWidget* parent = nullptr);

    void setLeftKey(const QString& text, const QString& objectName);
    void setRightKey(const QString& text, const QString& objectName);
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
