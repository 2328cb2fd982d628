# Tests of the Startup part.
fdx_add_test(fdx_startup_tests
  InstanceGuardTest.cpp
  StartupMessageBoxTest.cpp
  StartupProcessTest.cpp
  StartupProgramTest.cpp
  StartupSplashTest.cpp)
target_link_libraries(fdx_startup_tests PRIVATE fdx_app_gui Qt6::Test)
# The process tests start the real program.
target_compile_definitions(fdx_startup_tests PRIVATE FDX_EXPENSE_BINARY="$<TARGET_FILE:fendrix-expense>")
add_dependencies(fdx_startup_tests fendrix-expense)
