# Tests of the ListView part.
fdx_add_test(fdx_list_view_tests
  ExpenseListViewTest.cpp
  ListCommandsTest.cpp)
target_include_directories(fdx_list_view_tests PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/fixtures
  ${PROJECT_SOURCE_DIR}/settings/tests)
target_link_libraries(fdx_list_view_tests PRIVATE fdx_app_gui Qt6::Test)
