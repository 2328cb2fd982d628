#pragma once

#include <memory>

class QWidget;

namespace fdx {

class SettingsSheet;

// The spreadsheet's sheet, at its first page: "Summary", "Details", "Paths".
std::unique_ptr<SettingsSheet> MakeSpreadsheetSheet(QWidget* parent);
// Shows it modally and returns when it is closed, its pages saved.
void ShowSpreadsheetSheet(QWidget* parent);

} // namespace fdx
