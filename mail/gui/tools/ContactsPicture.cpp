// Draws the "Contacts" dialog at 480 × 800 over the sample address book of the tests, two
// names checked, so the layout can be checked by eye after a change. The contacts are
// copied to a temporary folder, never the user's.
// Usage: fdx_contacts_picture [file]

#include "app/TouchRowStyle.h"
#include "mail/gui/PeoplePickerDialog.h"
#include "tests/fixtures/PeopleFixtures.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "en_US.UTF-8");
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;
    const QString dataHome = scratch.filePath(QStringLiteral("data"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("config"))));
    QApplication app(argc, argv);
    fdx::UseTouchRows(true);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(FDX_CONTACTS_PICTURE);
    if (!fdx::test::CopyFolderTree(QStringLiteral(FDX_PEOPLE_DATA "/contacts"), dataHome + QStringLiteral("/contacts"))) {
        std::fprintf(stderr, "cannot copy the sample contacts\n");
        return 1;
    }

    QWidget window;
    window.resize(480, 800);
    fdx::PeoplePickerDialog dialog(fdx::PeopleSource::ContactNames, &window);
    bool filled = false;
    QObject::connect(&dialog, &fdx::PeoplePickerDialog::filled, [&] { filled = true; });
    dialog.show();
    const QDeadlineTimer deadline(5000);
    while (!filled && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!filled || dialog.list()->count() < 6) {
        std::fprintf(stderr, "the contacts did not load\n");
        return 1;
    }
    for (int row : { 1, 5 })
        dialog.list()->item(row)->setCheckState(Qt::Checked);
    dialog.list()->setCurrentRow(5);

    const QImage picture = dialog.grab().toImage();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
