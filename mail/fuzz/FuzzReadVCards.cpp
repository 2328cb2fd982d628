// Any bytes read as a vCard file: the reader ends without reading out of bounds, and returns
// no more contacts than the bytes hold whole cards ("BEGIN:VCARD" and "END:VCARD" each).
#include "mail/VCardReader.h"

#include <QByteArrayView>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const std::vector<fdx::VCardContact> contacts = fdx::ReadVCards(bytes);
    if (contacts.size() > size / 20)
        std::abort();
    return 0;
}
