#pragma once

#include <QStringList>
#include <QStringView>

namespace fdx {

// A plain address such as name@example.org: the only form handed to msmtp or xdg-email, so
// that a recipient can never be read as an option or a second header.
bool IsMailAddress(QStringView text);

// The addresses of a recipient text, separated by commas or semicolons; false, with no
// addresses, unless there is at least one and every part is an address.
bool ParseRecipients(QStringView text, QStringList& addresses);

} // namespace fdx
