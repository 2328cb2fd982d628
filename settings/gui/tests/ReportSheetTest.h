#pragma once

#include "settings/gui/tests/SheetTest.h"

#include <QCheckBox>
#include <QCoreApplication>

#include <functional>
#include <initializer_list>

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
        // Lays out the page the tab has just made, so that taps land where its controls are.
        QCoreApplication::processEvents();
        return shown;
    }

    QStringList captions() const
    {
        QStringList texts;
        for (int i = 0; i < m_sheet->tabs()->count(); ++i)
            texts.append(m_sheet->tabs()->tabText(i));
        return texts;
    }

    // A page's check boxes: their text and fresh state, then each one clicked, the sheet
    // closed, and every setting found turned over (a fresh 1 stored as 0 and the reverse).
    struct CheckBoxCase {
        const char* box;
        const char* text;
        SettingId setting;
        bool fresh;
    };

    void expectCheckBoxesTurnOver(std::initializer_list<CheckBoxCase> cases)
    {
        for (const CheckBoxCase& c : cases) {
            QCheckBox* box = find<QCheckBox>(c.box);
            EXPECT_EQ(box->text(), QLatin1String(c.text));
            EXPECT_EQ(box->isChecked(), c.fresh) << c.box;
            QTest::mouseClick(box, Qt::LeftButton);
        }
        close();
        for (const CheckBoxCase& c : cases)
            EXPECT_EQ(Number(c.setting), c.fresh ? 0u : 1u) << c.box;
    }
};

} // namespace fdx::test
