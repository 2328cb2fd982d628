# Tests of the MainWindow part.
fdx_add_test(fdx_main_window_tests
  DataFolderWatcherTest.cpp
  MainWindowTest.cpp
  MainWindowAccessibilityTest.cpp
  MainWindowExportTest.cpp
  MainWindowMailTest.cpp
  MainWindowFixture.h)
set_target_properties(fdx_main_window_tests PROPERTIES AUTOMOC ON)
target_link_libraries(fdx_main_window_tests PRIVATE fdx_app_gui fdx_mail_testsupport Qt6::Test)
target_compile_definitions(fdx_main_window_tests PRIVATE
  FDX_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  FDX_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  FDX_VERSION_PATCH=${PROJECT_VERSION_PATCH}
  FDX_VERSION_TWEAK=${PROJECT_VERSION_TWEAK})
