#pragma once

#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/MenuCommands.h"
#include "core/ExpenseList.h"
#include "core/ExpenseStore.h"
#include "platform/SystemTime.h"
#include "settings/SettingsStore.h"
#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/RecordingPrompt.h"
#include "tests/fixtures/TempEnvironment.h"
#include "tests/fixtures/TestApplication.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

namespace fdx::test {

// Stands in for the desktop's viewer: every file the window opens arrives here instead.
class ViewerRecorder : public QObject {
    Q_OBJECT
public:
    ViewerRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl"); }
    ~ViewerRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> opened;

public slots:
    void openUrl(const QUrl& url) { opened.append(url); }
};

// Clicks, as a pointer would, the item of `menu` that stands for `command`, opening the
// submenus on the way.
inline bool ClickMenuPath(QMenu* menu, int command)
{
    const auto standsFor = [command](const QAction* item) { return item->property(kCommandProperty) == command; };
    for (QAction* item : menu->actions()) {
        const bool isTarget = standsFor(item);
        QMenu* sub = item->menu();
        const bool leads = sub != nullptr && std::any_of(sub->actions().cbegin(), sub->actions().cend(), standsFor);
        if (!isTarget && !leads)
            continue;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        if (isTarget)
            return true;
        if (!QTest::qWaitFor([&] { return sub->isVisible(); }, 2000))
            return false;
        return ClickMenuPath(sub, command);
    }
    return false;
}

// Schedules `act` for the moment a modal dialog is up, then clicks; the click returns once
// the dialog has ended.
inline void ClickIntoDialog(const std::function<void()>& click, const std::function<void(QWidget&)>& act)
{
    bool ran = false;
    std::function<void()> poll = [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) {
            QTimer::singleShot(20, poll);
            return;
        }
        ran = true;
        // The offscreen platform does not activate a modal dialog as a window manager does.
        QApplication::setActiveWindow(dialog);
        act(*dialog);
        if (QApplication::activeModalWidget() == dialog)
            dialog->close();
    };
    QTimer::singleShot(0, poll);
    click();
    EXPECT_TRUE(ran);
}

// The editor's own widgets, as the editor names them.
inline void TypeVendor(QWidget& editor, const QString& vendor)
{
    auto* field = editor.findChild<QLineEdit*>(QStringLiteral("vendorEdit"));
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, vendor);
}

inline void TypeAmountOnTheKeypad(QWidget& editor, const char* digits)
{
    auto* field = editor.findChild<QLineEdit*>(QStringLiteral("amountEdit"));
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    for (int i = 0; i < 10 && !field->text().isEmpty(); ++i)
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("keypadKeyBackspace")), Qt::LeftButton);
    for (const char* digit = digits; *digit != '\0'; ++digit) {
        const QString key = QStringLiteral("keypadKey") + QLatin1Char(*digit);
        QTest::mouseClick(editor.findChild<QPushButton*>(key), Qt::LeftButton);
    }
}

// A window over a collection the test fills; the window is made by open(), so the test can
// store settings and add expenses first.
class MainWindowTest : public TempEnvironment {
protected:
    void SetUp() override
    {
        EnsureTestApplication();
        TempEnvironment::SetUp();
        // Every expense listed, whatever today's date; tests of the filters store their own.
        ASSERT_GE(WriteNumber(SettingId::FilterCriteriaDefault, kFilterAll), 0);
    }

    void TearDown() override
    {
        window.reset();
        SetLocalNowForTesting(std::nullopt);
        TempEnvironment::TearDown();
    }

    void add(const ExpenseRecord& record) { ASSERT_GE(collection.AppendRecordCopy(record), 0); }

    // Adds the expense and writes its record file, for the commands that read the data folder.
    void addStored(const ExpenseRecord& record)
    {
        add(record);
        QString path;
        ASSERT_GE(RecordPathFor(record.id, path), 0);
        WriteFileBytes(path, RecordBytes(record));
    }

    void open()
    {
        ASSERT_GE(list.RebuildList(), 0);
        window = std::make_unique<MainWindow>(list);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Opens "Menu" with a click on its key and clicks the items down to the command.
    void clickMenuCommand(int command)
    {
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("menuKey")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->mainMenu()->isVisible(); }, 2000));
        ASSERT_TRUE(ClickMenuPath(window->mainMenu(), command));
    }

    // Opens a toolbar button's menu with a click and reads which items carry the mark.
    QList<int> markedItems(const char* button, QMenu* menu)
    {
        QTest::mouseClick(window->findChild<QWidget*>(QLatin1String(button)), Qt::LeftButton);
        EXPECT_TRUE(menu->isVisible());
        QList<int> marked;
        for (const QAction* item : menu->actions())
            if (item->isChecked())
                marked.append(item->property(kCommandProperty).toInt());
        menu->hide();
        return marked;
    }

    QAction* action(int command) const { return FindCommand<QAction>(window.get(), command); }

    void trigger(int command)
    {
        QAction* item = action(command);
        ASSERT_NE(item, nullptr) << command;
        item->trigger();
    }

    QStringList listedVendors() const
    {
        QStringList vendors;
        for (const ExpenseRecord* record : list.entries())
            vendors.append(RecordText(record->vendor));
        return vendors;
    }

    RecordingPrompt prompt;
    ExpenseCollection collection;
    ExpenseList list { collection };
    std::unique_ptr<MainWindow> window;
};

} // namespace fdx::test
