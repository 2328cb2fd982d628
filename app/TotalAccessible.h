#pragma once

#include <QAccessibleWidget>
#include <QString>

namespace fdx {

class TotalButton;

// The running total as a screen reader finds it: a static text named as it reads on screen,
// "Total: $947.14", built from the list at the moment it is asked, so it is never stale.
class TotalAccessible : public QAccessibleWidget {
public:
    explicit TotalAccessible(TotalButton* total);

    QString text(QAccessible::Text t) const override;

private:
    TotalButton* total() const;
};

// Tells the accessibility tree that the total now reads `after`, when it read something else;
// a screen reader then speaks the new total after a filter, a delete or a new expense.
void AnnounceTotalChange(TotalButton* total, const QString& before, const QString& after);

} // namespace fdx
