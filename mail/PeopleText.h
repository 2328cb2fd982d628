#pragma once

#include <QString>
#include <QStringList>

namespace fdx {

// People joined into one text as a description reads them: "A; B; C", at most `limit`
// characters. A name that does not fit whole is cut to the room left; a separator goes in
// only when at least one character of the next name still fits after it, so the text never
// ends in a dangling "; ". Empty names are left out.
QString JoinPeople(const QStringList& names, qsizetype limit);

} // namespace fdx
