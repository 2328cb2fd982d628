// Draws the expense editor at 480 × 800 on a sample expense with its receipt, the amount
// field focused so the keypad shows, so the layout can be checked by eye after a change.
// The expense and the settings live in a temporary folder, never the user's.
// Usage: fdx_editor_picture [file]

#include "core/RecordFile.h"
#include "entry/gui/ExpenseEditor.h"
#include "entry/gui/ExpenseEditorDialog.h"
#include "images/PlaceholderReceipt.h"
#include "tests/fixtures/RecordBuilders.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr QSize kWindow(480, 800);

// Lets the editor's events run until `done` holds or two seconds have passed.
template <typename Condition>
bool WaitFor(Condition done)
{
    const QDeadlineTimer deadline(2000);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "en_US.UTF-8");
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("config"))));
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(FDX_EDITOR_PICTURE);

    fdx::ExpenseRecord record = fdx::test::MakeRecord(1, QStringLiteral("Corner Cafe"), 2026, 12, 22, 12, 50);
    fdx::SetRecordText(record.field1, u"Meals");
    fdx::SetRecordText(record.field2, u"Client visit");
    fdx::SetRecordText(record.description, u"Lunch with the design team after the review");
    const QByteArray& receipt = fdx::PlaceholderReceiptJpeg();
    if (fdx::FAILED(fdx::WriteRecordWithImage(
            record, reinterpret_cast<const std::uint8_t*>(receipt.constData()), static_cast<std::uint32_t>(receipt.size())))) {
        std::fprintf(stderr, "cannot store the sample expense\n");
        return 1;
    }

    QWidget window;
    window.resize(kWindow);
    fdx::EditorContext context;
    fdx::PrepareEditorContext(context);
    context.receiptState = fdx::ReceiptButtonState::ReceiptStored;
    context.record = record;
    fdx::ExpenseEditorDialog editor(context, &window);
    if (fdx::FAILED(editor.initialise()))
        return 1;
    editor.show();
    editor.activateWindow();
    const bool ready = WaitFor(
        [&] { return editor.amountField()->hasFocus() && context.receiptState == fdx::ReceiptButtonState::ReceiptShown; });
    if (!ready) {
        std::fprintf(stderr, "the editor did not get ready\n");
        return 1;
    }

    const QImage picture = editor.grab().toImage();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
