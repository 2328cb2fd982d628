#pragma once

#include "settings/gui/MainSettingsSheet.h"
#include "settings/gui/tests/SheetTest.h"

namespace fdx::test {

// The main sheet opened at a position, as the main window and the editor open it.
class MainSheetTest : public SheetTest {
protected:
    SettingsSheet& open(int startPosition, QStringView currency = {})
    {
        return show(MakeMainSettingsSheet(nullptr, startPosition, currency));
    }
};

} // namespace fdx::test
