/*
 * Registers a factory with Qt that wraps a TotalButton in a TotalAccessible and returns null for
 * other class names, which leaves those to Qt's other factories.
 */
#include "app/AccessibleFactory.h"

#include "app/TotalAccessible.h"
#include "app/TotalButton.h"

#include <QAccessible>

namespace fdx {
namespace {

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(TotalButton::staticMetaObject.className()))
        return new TotalAccessible(static_cast<TotalButton*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibleFactory()
{
    // A static's initialiser runs once, so repeated calls register nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace fdx
