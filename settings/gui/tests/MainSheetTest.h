#pragma once

#include "MainSettingsSheet.h"

#include "TempEnvironment.h"
#include "TestApplication.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace fdx::test {

// The main sheet on a fresh settings store, shown offscreen, its controls found by the
// object names that carry their control numbers.
class MainSheetTest : public TempEnvironment {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }

    void TearDown() override
    {
        m_sheet.reset();
        TempEnvironment::TearDown();
    }

    SettingsSheet& open(int startPosition, QStringView currency = {})
    {
        m_sheet = MakeMainSettingsSheet(nullptr, startPosition, currency);
        m_sheet->show();
        return *m_sheet;
    }

    // Closes the sheet, which makes every page that was shown save.
    void close() { m_sheet->accept(); }

    template <typename T>
    T* find(const char* objectName) const
    {
        T* widget = m_sheet->findChild<T*>(QLatin1String(objectName));
        EXPECT_NE(widget, nullptr) << objectName;
        return widget;
    }

    // Empties an edit and types into it as the user does.
    template <typename Edit>
    static void retype(Edit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    std::unique_ptr<SettingsSheet> m_sheet;
};

} // namespace fdx::test
