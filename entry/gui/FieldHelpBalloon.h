#pragma once

#include <QFrame>
#include <QString>
#include <QTimer>

class QLabel;

namespace fdx {

// The in-window notification that explains a field: the title "Info", the field's HTML text
// and one "Dismiss" key that only closes it. It closes by itself after 15 seconds; showing
// another text replaces the one shown and starts the time again.
class FieldHelpBalloon : public QFrame {
    Q_OBJECT
public:
    static constexpr int kLifetimeMilliseconds = 15000;

    explicit FieldHelpBalloon(QWidget* parent);

    void showText(const QString& html);
    QString text() const { return m_html; }
    int remainingMilliseconds() const { return m_lifetime.remainingTime(); }

private:
    void place();

    QLabel* m_body;
    QString m_html;
    QTimer m_lifetime;
};

} // namespace fdx
