#pragma once

#include "SheetTest.h"

#include <functional>

namespace fdx::test {

// A report sheet on a phone-sized window, turned to one of its pages.
class ReportSheetTest : public SheetTest {
protected:
    SettingsSheet& open(const std::function<std::unique_ptr<SettingsSheet>(QWidget*)>& make, int position = 0)
    {
        std::unique_ptr<SettingsSheet> sheet = make(nullptr);
        sheet->resize(480, 800);
        SettingsSheet& shown = show(std::move(sheet));
        shown.tabs()->setCurrentIndex(position);
        return shown;
    }
};

} // namespace fdx::test
