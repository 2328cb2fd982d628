# The main window, its toolbar, menus and commands.
target_sources(fdx_app_gui PRIVATE
  MainWindow.cpp)
