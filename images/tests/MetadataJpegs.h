#pragma once

#include <QByteArray>

#include <cstdint>

namespace fdx::test {

// An APP1 EXIF block as phone cameras write it: the orientation tag in the first image
// directory, a GPS directory holding a latitude, and a second directory pointing at an
// embedded thumbnail (the given JPEG bytes). Big-endian ("MM") when asked, else "II".
QByteArray ExifSegment(std::uint16_t orientation, const QByteArray& thumbnail, bool bigEndian = false);

// The JPEG with the segments inserted straight after its start-of-image marker.
QByteArray WithSegments(const QByteArray& jpeg, const QByteArray& segments);

// What else a camera or an editing program leaves in a JPEG: an XMP block (APP1), an ICC
// profile (APP2), Photoshop data with IPTC (APP13) and a comment.
QByteArray OtherMetadataSegments();

// Whether any marker before the first scan is APP1 to APP15 other than Adobe's APP14, or a
// comment: metadata a stored receipt must not hold.
bool HoldsMetadata(const QByteArray& jpeg);

// Whether the JPEG holds an Adobe APP14 colour marker.
bool HoldsAdobeMarker(const QByteArray& jpeg);

} // namespace fdx::test
