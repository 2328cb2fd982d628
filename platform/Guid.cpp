/*
 * Makes random GUIDs through QUuid and prints them as text; when QUuid yields a null id, the
 * caller's guid keeps its old contents.
 */
#include "platform/Guid.h"

#include <QUuid>

namespace fdx {

HRESULT CreateGuid(Guid& guid)
{
    const QUuid uuid = QUuid::createUuid();
    if (uuid.isNull())
        return E_FAIL;
    guid.data1 = uuid.data1;
    guid.data2 = uuid.data2;
    guid.data3 = uuid.data3;
    for (int i = 0; i < 8; ++i)
        guid.data4[i] = uuid.data4[i];
    return S_OK;
}

QString GuidToRegistryForm(const Guid& g)
{
    // The first two bytes of data4 end the fourth group, the other six form the fifth.
    return QString::asprintf("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2, g.data3, g.data4[0],
        g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
}

} // namespace fdx
