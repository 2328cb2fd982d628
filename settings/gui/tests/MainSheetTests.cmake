fdx_add_test(fdx_main_sheet_tests
  MainSettingsSheetTest.cpp
  DetailsPagesTest.cpp
  HomeCurrencyPageTest.cpp
  ExchangeRatePageTest.cpp
  ImageSourcePageTest.cpp
  FieldListPageTest.cpp)
target_link_libraries(fdx_main_sheet_tests PRIVATE fdx_settings_gui Qt6::Test)

# Every page of the three sheets as a screen reader finds it.
fdx_add_test(fdx_sheet_accessibility_tests SheetAccessibilityTest.cpp)
target_link_libraries(fdx_sheet_accessibility_tests PRIVATE fdx_settings_gui Qt6::Test)
target_compile_definitions(fdx_main_sheet_tests PRIVATE FDX_PEOPLE_DATA="${PROJECT_SOURCE_DIR}/mail/tests/data")
