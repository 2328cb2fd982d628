#pragma once

#include "export/OutputFile.h"
#include "export/xlsx/XmlEmitter.h"
#include "export/zip/ZipWriter.h"
#include "platform/HResult.h"

#include <QString>
#include <QStringView>

#include <functional>

namespace fdx {

// A part is written as a file of the program's Temp folder before it goes into the package,
// because its CRC must stand in the entry's header ahead of its bytes. The file is named by
// the last component of the part name ("xl/styles.xml" is "styles.xml").
[[nodiscard]] HRESULT TempPartPath(QStringView partName, QString& path);

// Writes the part's temporary file through `output`, which is closed again afterwards.
[[nodiscard]] HRESULT WriteTempPart(OutputFile& output, QStringView partName, const std::function<void(XmlEmitter&)>& writeBody);

// Adds the part's temporary file under the part name, with its CRC, and deletes the file.
[[nodiscard]] HRESULT AddTempPart(ZipWriter& zip, QStringView partName);

} // namespace fdx
