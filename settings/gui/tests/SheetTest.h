#pragma once

#include "settings/SettingsStore.h"
#include "settings/gui/SettingsSheet.h"

#include "tests/fixtures/TempEnvironment.h"
#include "tests/fixtures/TestApplication.h"

#include <QLineEdit>
#include <QTabWidget>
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

// A settings sheet on a fresh settings store, shown offscreen, its controls found by their
// object names.
class SheetTest : public TempEnvironment {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }

    void TearDown() override
    {
        m_sheet.reset();
        TempEnvironment::TearDown();
    }

    SettingsSheet& show(std::unique_ptr<SettingsSheet> sheet)
    {
        m_sheet = std::move(sheet);
        m_sheet->show();
        m_sheet->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_sheet.get()));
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

    // Taps an edit, empties it and types into it as the user does.
    static void retype(QLineEdit* edit, const QString& text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    static bool Stored(SettingId setting)
    {
        RegKey key;
        if (FAILED(OpenSettingsKey(key)))
            return false;
        return key.queryValue(QString::fromUtf16(InfoFor(setting).name), nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    }

    static std::uint32_t Number(SettingId setting)
    {
        std::uint32_t value = 0xDEADBEEF;
        EXPECT_GE(ReadNumber(setting, value), 0);
        return value;
    }

    static QString Text(SettingId setting)
    {
        QString text;
        EXPECT_GE(ReadText(setting, text), 0);
        return text;
    }

    std::unique_ptr<SettingsSheet> m_sheet;
};

} // namespace fdx::test
