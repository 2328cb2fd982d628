fdx_add_test(fdx_main_sheet_tests
  MainSettingsSheetTest.cpp
  DetailsPagesTest.cpp
  HomeCurrencyPageTest.cpp
  ExchangeRatePageTest.cpp
  ImageSourcePageTest.cpp
  FieldListPageTest.cpp)
target_link_libraries(fdx_main_sheet_tests PRIVATE fdx_settings_gui Qt6::Test)
