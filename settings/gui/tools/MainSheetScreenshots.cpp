// Renders every page of the main settings sheet offscreen at a phone size and a desktop
// size, on a settings store of its own so that the pictures show the defaults and the
// user's settings are never touched. Usage: fdx_main_sheet_screenshots [folder]

#include "MainSettingsSheet.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QSize>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

struct Shot {
    const char* name;
    int position;
};
constexpr Shot kShots[] = {
    {"company", fdx::kCompanyPosition},
    {"personal", fdx::kPersonalPosition},
    {"home-currency", fdx::kHomeCurrencyPosition},
    {"exchange-rates", fdx::kExchangeRatePosition},
    {"image-source", fdx::kImageSourcePosition},
    {"field1-list", fdx::kField1ListPosition},
    {"field2-list", fdx::kField2ListPosition},
};
constexpr QSize kSizes[] = {{480, 800}, {1280, 800}};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        qputenv(variable, home.path().toUtf8());
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    QApplication app(argc, argv);

    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(FDX_SCREENSHOT_FOLDER);
    if (!QDir().mkpath(folder))
        return 1;
    int failures = 0;
    for (const QSize& size : kSizes) {
        for (const Shot& shot : kShots) {
            std::unique_ptr<fdx::SettingsSheet> sheet = fdx::MakeMainSettingsSheet(nullptr, shot.position);
            sheet->resize(size);
            sheet->show();
            QApplication::processEvents();
            const QString path = QStringLiteral("%1/main-%2-%3x%4.png")
                                     .arg(folder, QLatin1String(shot.name))
                                     .arg(size.width())
                                     .arg(size.height());
            if (!sheet->grab().save(path)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
