#pragma once

#include <QObject>
#include <QVariant>

namespace fdx {

// A button or action that stands for one of the program's numbered commands keeps the
// number in this dynamic property, while its object name says what it is.
inline constexpr char kCommandProperty[] = "command";

inline void SetCommand(QObject* object, int command)
{
    object->setProperty(kCommandProperty, command);
}

} // namespace fdx
