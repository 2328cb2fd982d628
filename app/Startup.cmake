# The program: start-up, the single-instance guard and the splash window.
find_package(Qt6 REQUIRED COMPONENTS Network)
include(GNUInstallDirs)

target_sources(fdx_app_gui PRIVATE
  ExpenseLoading.cpp
  ExpenseProgram.cpp
  InstanceGuard.cpp
  MessageBoxPrompt.cpp
  SplashScreen.cpp
  TerminationSignals.cpp)
target_link_libraries(fdx_app_gui PUBLIC Qt6::Network)

# The icons are drawn by tools/MakeProgramIcons.cpp and committed; the window shows the same
# files the desktop installs.
set(fdx_program_icon_sizes 16 24 32 48 64 128 256 512)
add_executable(fendrix-expense main.cpp desktop/icons.qrc)
set_target_properties(fendrix-expense PROPERTIES AUTORCC ON)
target_compile_definitions(fendrix-expense PRIVATE FDX_VERSION="${PROJECT_VERSION}")
target_link_libraries(fendrix-expense PRIVATE fdx_app_gui)

install(TARGETS fendrix-expense fendrix-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES desktop/org.fendrix.Expense.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(side IN LISTS fdx_program_icon_sizes)
  install(FILES desktop/icons/${side}x${side}/apps/org.fendrix.Expense.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps)
endforeach()
install(FILES desktop/icons/scalable/apps/org.fendrix.Expense.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
