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
# The mail page is the mail library's; it builds on the pages' base of this library, and
# the sheet gives it the contacts' addresses as recipients.
target_link_libraries(fdx_settings_gui PUBLIC fdx_mail_gui fdx_contacts)
