// Renders every page of the three settings sheets and the colour picker offscreen at a
// phone size and a desktop size, on a settings store of its own so that the pictures show
// the defaults and the user's settings are never touched.
// Usage: fdx_settings_screenshots [folder]

#include "settings/SettingsTable.h"
#include "settings/gui/ColorPicker.h"
#include "settings/gui/MainSettingsSheet.h"
#include "settings/gui/PdfReportSheet.h"
#include "settings/gui/SettingsSheet.h"
#include "settings/gui/SpreadsheetSheet.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QSize>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

using MakeSheet = std::unique_ptr<fdx::SettingsSheet> (*)(QWidget*);

// Names at an index of pages belong to the tab at the same index, because main passes that index
// to setCurrentIndex. A row that names fewer than 8 pages leaves null pointers behind them, so
// count must not exceed the names given.
struct Sheet {
    const char* prefix;
    MakeSheet make;
    const char* pages[8];
    int count;
};
// The main sheet's maker also takes a start position, so a lambda without captures wraps it to fit
// the MakeSheet pointer. The two other makers fit as they are.
const Sheet kSheets[] = {
    { "main", [](QWidget* parent) { return fdx::MakeMainSettingsSheet(parent, fdx::kCompanyPosition); },
        { "company", "personal", "home-currency", "exchange-rates", "mail", "image-source", "field1-list", "field2-list" }, 8 },
    { "pdf", fdx::MakePdfReportSheet, { "header", "fields", "details", "colors", "fonts", "paths" }, 6 },
    { "spreadsheet", fdx::MakeSpreadsheetSheet, { "summary", "details", "paths" }, 3 },
};
constexpr QSize kSizes[] = { { 480, 800 }, { 1280, 800 } };

// Showing the widget and running the pending events lets the layout settle at the new size before
// grab takes the picture. A failed write is reported and returned as false, so that the caller can
// count it and go on.
bool Save(QWidget& widget, const QString& folder, const QString& name, const QSize& size)
{
    widget.resize(size);
    widget.show();
    QApplication::processEvents();
    const QString path = QStringLiteral("%1/%2-%3x%4.png").arg(folder, name).arg(size.width()).arg(size.height());
    if (widget.grab().save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen when QApplication is constructed, so this must come first. A
    // platform already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char* variable : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME" })
        qputenv(variable, home.path().toUtf8());
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    QApplication app(argc, argv);

    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(FDX_SCREENSHOT_FOLDER);
    if (!QDir().mkpath(folder))
        return 1;
    int failures = 0;
    for (const QSize& size : kSizes) {
        for (const Sheet& sheet : kSheets) {
            for (int position = 0; position < sheet.count; ++position) {
                // A new sheet for each page and size keeps one picture from depending on the state
                // the last one left.
                std::unique_ptr<fdx::SettingsSheet> shown = sheet.make(nullptr);
                shown->tabs()->setCurrentIndex(position);
                const QString name
                    = QStringLiteral("%1-%2").arg(QLatin1String(sheet.prefix), QLatin1String(sheet.pages[position]));
                failures += Save(*shown, folder, name, size) ? 0 : 1;
            }
        }
        fdx::ColorPicker picker(nullptr, fdx::kDefaultColorScheme.titleText);
        failures += Save(picker, folder, QStringLiteral("color-picker"), size) ? 0 : 1;
    }
    // One failed picture does not stop the others: a full run tries 2 sizes times 8 + 6 + 3 pages
    // and the picker, 36 pictures.
    return failures == 0 ? 0 : 1;
}
