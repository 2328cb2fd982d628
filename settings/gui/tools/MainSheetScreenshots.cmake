# Renders every page of the main settings sheet into docs/screenshots/main-*.png.
add_executable(fdx_main_sheet_screenshots MainSheetScreenshots.cpp)
target_link_libraries(fdx_main_sheet_screenshots PRIVATE fdx_settings_gui)
target_compile_definitions(fdx_main_sheet_screenshots PRIVATE
  FDX_SCREENSHOT_FOLDER="${PROJECT_SOURCE_DIR}/docs/screenshots")
