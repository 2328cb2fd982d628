# Sources of the main settings sheet and its pages.
target_sources(fdx_settings_gui PRIVATE
  CompanyPage.cpp
  ExchangeRatePage.cpp
  FieldListPage.cpp
  HomeCurrencyPage.cpp
  ImageSourcePage.cpp
  MainSettingsSheet.cpp
  PageColumn.cpp
  PersonalPage.cpp)
