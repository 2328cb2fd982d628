#pragma once

#include "core/ExpenseList.h"
#include "core/ExpenseStore.h"
#include "app/MainWindow.h"
#include "app/MenuCommands.h"
#include "tests/fixtures/RecordBuilders.h"
#include "tests/fixtures/RecordingPrompt.h"
#include "settings/SettingsStore.h"
#include "tests/fixtures/TempEnvironment.h"
#include "tests/fixtures/TestApplication.h"

#include <QAction>
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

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
