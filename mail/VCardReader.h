#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

namespace fdx {

// What the program takes from one card: the first and last name of its N property and one
// mail address, the EMAIL marked preferred or else the first (empty when it has none).
struct VCardContact {
    QString firstName;
    QString lastName;
    QString email;
};

// Every card of a vCard file (2.1, 3.0 or 4.0; one or more cards), in file order. Folded
// lines are unfolded, quoted-printable values joined across their soft line breaks and
// decoded from their CHARSET. A broken card (one that never ends, one that a new BEGIN
// interrupts, or one holding a line that is no content line) is left out; the cards around
// it are read.
std::vector<VCardContact> ReadVCards(QByteArrayView bytes);

} // namespace fdx
