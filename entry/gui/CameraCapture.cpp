/*
 * Runs an external camera program and stores the picture it leaves as a record's receipt.
 * CaptureFromCamera picks a random temporary name, clears that path, and lets CameraCapture wait
 * until the folder watcher has delivered a file there; then it reads, checks and stores the bytes.
 * The wait is a local event loop driven by the process's signals and two timers, one polling the
 * folder and one killing a camera that does not close.
 */
#include "entry/gui/CameraCapture.h"

#include "core/AppPaths.h"
#include "core/RecordFile.h"
#include "entry/gui/WaitScreen.h"
#include "images/ImageCodec.h"
#include "images/ReceiptChecks.h"
#include "images/ReceiptIntake.h"
#include "platform/MallocBlock.h"
#include "platform/ResultText.h"
#include "platform/Trace.h"
#include "platform/UserPrompt.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>

#include <memory>

namespace fdx {
namespace {

void ShowError(const QString& text, const QString& title)
{
    CurrentPrompt().showMessage(text, title, PromptIcon::Error);
}

} // namespace

CameraCapture::CameraCapture(CameraSetup setup, QString targetPath)
    : m_setup(std::move(setup))
    , m_watcher(m_setup.folder, std::move(targetPath))
{
}

bool CameraCapture::run()
{
    QEventLoop loop;
    QProcess camera;
    camera.setProgram(m_setup.program);
    camera.setArguments(m_setup.arguments);
    camera.setStandardOutputFile(QProcess::nullDevice());
    camera.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QTimer rounds;
    rounds.setInterval(kWatchRoundMs);
    QTimer killer;
    killer.setSingleShot(true);
    killer.setInterval(kCameraCloseMs);
    bool watcherEnded = false;
    bool cameraEnded = false;

    const auto endWithCamera = [&] {
        // Either the watcher closed the camera, or the user did before a picture came.
        cameraEnded = true;
        rounds.stop();
        killer.stop();
        loop.quit();
    };
    connect(&camera, &QProcess::finished, &loop, endWithCamera);
    // A program that never started sends no finished signal, so this error has to end the run
    // itself. Other errors, such as a crash, are left to finished.
    connect(&camera, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            endWithCamera();
    });
    connect(&killer, &QTimer::timeout, &camera, &QProcess::kill);
    connect(&rounds, &QTimer::timeout, &loop, [&] {
        const PictureFolderWatcher::Round round = m_watcher.round();
        if (round != PictureFolderWatcher::Round::Caught && round != PictureFolderWatcher::Round::Failed)
            return;
        // A failed round counts as the watcher's end too, so run() then returns true and the
        // trouble surfaces when the caller reads the target.
        watcherEnded = true;
        rounds.stop();
        // A process that is already gone sends no further finished signal, so the loop is left
        // here; otherwise it runs on until the closing camera reports its end.
        if (camera.state() == QProcess::NotRunning) {
            loop.quit();
            return;
        }
        camera.terminate();
        killer.start();
    });

    // This has to come before the start: a picture taken before the snapshot would be noted as an
    // old one and not caught.
    m_watcher.takeSnapshot();
    if (m_setup.program.isEmpty())
        return false;
    camera.start();
    rounds.start();
    // A camera that failed to start may have said so already; a quit before exec is lost.
    if (!cameraEnded)
        loop.exec();
    LogTick();
    return watcherEnded;
}

HRESULT PrepareCaptureTarget(const QString& name, QString& target)
{
    HRESULT hr = MakeAppFilePath(AppFolderKind::Temp, name, target);
    if (FAILED(hr))
        return hr;
    QString pattern;
    hr = GetAppFolderPattern(AppFolderKind::Temp, false, pattern);
    // The rename is tried only when a file exists and cannot be deleted; the random number keeps
    // the new name from meeting one set aside earlier.
    if (SUCCEEDED(hr) && QFileInfo::exists(target) && !QFile::remove(target)) {
        const QString aside = QStringLiteral("%1.%2.old").arg(target).arg(QRandomGenerator::global()->generate());
        if (!QFile::rename(target, aside)) {
            ShowError(QString::fromUtf16(kMoveAsideFailedText), QStringLiteral("Fatal Error"));
            hr = E_FAIL;
        }
    }
    if (FAILED(hr))
        ShowError(QString::fromUtf16(kPrepareCaptureFailedText), QStringLiteral("Error"));
    return hr;
}

HRESULT CaptureFromCamera(EditorContext& context, QWidget* editor)
{
    const QString name = QStringLiteral("TMP%1.jpg").arg(QRandomGenerator::global()->generate());
    // Ownership by pointer takes the screen down on every early return and lets the code below
    // drop it sooner.
    auto wait = std::make_unique<WaitScreen>(editor->window());
    wait->bringToFront();

    QString target;
    HRESULT hr = PrepareCaptureTarget(name, target);
    if (FAILED(hr))
        return hr;
    CameraCapture capture(ReadCameraSetup(), target);
    if (!capture.run())
        return E_FAIL;
    // A file longer than any receipt is refused unread.
    if (QFileInfo(target).size() > qint64(kMaxReceiptFileBytes)) {
        ShowError(QString::fromUtf16(kUnableToAddReceiptText), QStringLiteral("Error"));
        return E_FAIL;
    }
    std::uint8_t* read = nullptr;
    std::uint32_t length = 0;
    hr = ReadWholeFile(name, read, length);
    // The block takes the buffer before the result is checked, so each return from here on frees
    // it.
    MallocBlock bytes(read);
    if (FAILED(hr))
        return hr;

    LogTick();
    wait->bringToFront();
    bool reported = false;
    hr = TakeInReceiptPicture(bytes, length, ReceiptOrigin::Camera, reported);
    if (FAILED(hr)) {
        // A file the camera left that is no picture would only fail later, in the editor.
        if (!reported)
            ShowError(QString::fromUtf16(kUnableToAddReceiptText), QStringLiteral("Error"));
        return hr;
    }
    LogTick();
    hr = ReplaceReceiptImage(context.record.id, bytes.get(), length);
    wait.reset();
    if (FAILED(hr)) {
        ShowError(ResultText(hr), QStringLiteral("Error"));
        return hr;
    }
    // Set only once the store has succeeded, so after a failure the working record keeps its
    // previous length.
    context.record.receiptLength = length;
    return S_OK;
}

} // namespace fdx
