/*
 * Asks the button for its current text whenever the accessible name is wanted, and raises a name
 * change event only when the two texts passed in differ.
 */
#include "app/TotalAccessible.h"

#include "app/TotalButton.h"

#include <QAccessible>

namespace fdx {

TotalAccessible::TotalAccessible(TotalButton* total)
    : QAccessibleWidget(total, QAccessible::StaticText)
{
}

TotalButton* TotalAccessible::total() const
{
    return static_cast<TotalButton*>(widget());
}

QString TotalAccessible::text(QAccessible::Text t) const
{
    // Only the name is answered here; the other kinds of text come from the base class.
    if (t == QAccessible::Name)
        return total()->currentText();
    return QAccessibleWidget::text(t);
}

void AnnounceTotalChange(TotalButton* total, const QString& before, const QString& after)
{
    if (before == after)
        return;
    QAccessibleEvent changed(total, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

} // namespace fdx
