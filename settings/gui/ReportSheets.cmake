# Sources of the PDF and spreadsheet sheets and the colour picker.
target_sources(fdx_settings_gui PRIVATE
  CheckBoxPage.cpp
  ColorPicker.cpp
  ColorSwatch.cpp
  OutputPathPage.cpp
  PdfColorsPage.cpp
  PdfFieldsPage.cpp
  PdfFontsPage.cpp
  PdfReportSheet.cpp
  SettingCheckBoxes.cpp
  SheetSummaryPage.cpp
  SpreadsheetPathsPage.cpp
  SpreadsheetSheet.cpp)
