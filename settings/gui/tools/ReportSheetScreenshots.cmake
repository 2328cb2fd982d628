# Renders every page of the PDF and spreadsheet sheets and the colour picker into
# docs/screenshots/pdf-*.png, spreadsheet-*.png and color-picker-*.png.
add_executable(fdx_report_sheet_screenshots ReportSheetScreenshots.cpp)
target_link_libraries(fdx_report_sheet_screenshots PRIVATE fdx_settings_gui)
target_compile_definitions(fdx_report_sheet_screenshots PRIVATE
  FDX_SCREENSHOT_FOLDER="${PROJECT_SOURCE_DIR}/docs/screenshots")
