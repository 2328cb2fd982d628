fdx_add_test(fdx_report_sheet_tests
  ColorPickerTest.cpp
  PdfReportSheetTest.cpp
  SpreadsheetSheetTest.cpp)
target_link_libraries(fdx_report_sheet_tests PRIVATE fdx_settings_gui Qt6::Test)
