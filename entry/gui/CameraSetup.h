#pragma once

#include "platform/HResult.h"

#include <QString>
#include <QStringList>

namespace fdx {

// The camera programs tried, in order, when CameraCommand is empty: the phone camera of
// Linux phones, GNOME's camera and the older GNOME webcam program.
inline constexpr const char* kCameraPrograms[] = { "megapixels", "snapshot", "cheese" };

// How the camera is run and where its pictures appear.
struct CameraSetup {
    // Empty when no camera program is set or found.
    QString program;
    QStringList arguments;
    // The folder watched for new pictures, without a trailing "/".
    QString folder;
};

// CameraCommand split into a program and its arguments as a shell would split them, but
// run without one (empty: the first of kCameraPrograms on PATH), and CameraFolder (empty:
// the XDG pictures folder).
CameraSetup ReadCameraSetup();

} // namespace fdx
