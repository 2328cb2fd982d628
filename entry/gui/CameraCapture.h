#pragma once

#include "entry/gui/CameraSetup.h"
#include "entry/gui/ExpenseEditor.h"
#include "entry/gui/PictureFolderWatcher.h"
#include "platform/HResult.h"

#include <QObject>
#include <QString>

class QWidget;

namespace fdx {

inline constexpr char16_t kMoveAsideFailedText[] = u"Attempted to move existing JPG to temporary storage.  Failed.";
inline constexpr char16_t kPrepareCaptureFailedText[] = u"Failed to prepare file system for image capture.";

// The milliseconds between two looks at the camera's folder.
inline constexpr int kWatchRoundMs = 100;
// How long a camera asked to close (SIGTERM) has before it is killed (SIGKILL).
inline constexpr int kCameraCloseMs = 1000;

// One run of the camera: the folder's pictures are noted, the camera program started, and
// the folder looked at every kWatchRoundMs until one of two things ends the run. The
// watcher ends first when the first new picture was moved to the target path (or could not
// be): the camera is closed and waited for, and a picture counts as caught. The camera ends
// first when the user closed it (or it could not start): the watcher stops, and there is no
// picture. Events are handled all the while, so every window keeps painting.
class CameraCapture : public QObject {
    Q_OBJECT
public:
    CameraCapture(CameraSetup setup, QString targetPath);

    // True when the watcher ended first.
    bool run();

private:
    CameraSetup m_setup;
    PictureFolderWatcher m_watcher;
};

// The Temp folder's path for the capture's picture `name`, with nothing left in its way:
// a file there is deleted, or moved aside to "<path>.<number>.old" when it cannot be. When
// neither can be done the user is told and the capture cannot start.
[[nodiscard]] HRESULT PrepareCaptureTarget(const QString& name, QString& target);

// Takes a picture with the camera and stores it as the receipt of the context's record,
// whose receipt length follows. The black wait screen covers `editor`'s window meanwhile.
// Every failure that needs telling has been told when this returns; no picture needs none.
[[nodiscard]] HRESULT CaptureFromCamera(EditorContext& context, QWidget* editor);

} // namespace fdx
