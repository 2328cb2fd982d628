#pragma once

#include <memory>

class QWidget;

namespace fdx {

class SettingsSheet;

// The PDF report's sheet, at its first page: "Header", "Fields", "Details", "Colors",
// "Fonts", "Paths".
std::unique_ptr<SettingsSheet> MakePdfReportSheet(QWidget* parent);
// Shows it modally and returns when it is closed, its pages saved.
void ShowPdfReportSheet(QWidget* parent);

} // namespace fdx
