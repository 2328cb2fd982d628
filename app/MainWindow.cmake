# The main window, its toolbar, menus and commands.
target_sources(fdx_app_gui PRIVATE
  AboutDialog.cpp
  AccessibleFactory.cpp
  BackgroundMail.cpp
  BackupCommands.cpp
  DataFolderWatcher.cpp
  DropDownButton.cpp
  ExportCommands.cpp
  ExportProgressDialog.cpp
  MainMenu.cpp
  MainShortcuts.cpp
  MainToolbar.cpp
  MainWindow.cpp
  MainWindowSync.cpp
  SortFilterCommands.cpp
  StartGeometry.cpp
  TotalAccessible.cpp
  TotalButton.cpp
  TouchRowStyle.cpp)
target_link_libraries(fdx_app_gui PUBLIC fdx_pdf fdx_xlsx fdx_backup fdx_sync fdx_mail)
# The About box shows the version set once in the project; a recognition service must have
# the same one.
set_property(SOURCE AboutDialog.cpp MainWindowSync.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  FDX_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  FDX_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  FDX_VERSION_PATCH=${PROJECT_VERSION_PATCH}
  FDX_VERSION_TWEAK=${PROJECT_VERSION_TWEAK})
