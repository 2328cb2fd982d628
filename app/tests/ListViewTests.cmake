# Tests of the ListView part.
fdx_add_test(fdx_list_view_tests
  ExpenseListViewTest.cpp
  ListCommandsTest.cpp)
target_link_libraries(fdx_list_view_tests PRIVATE fdx_app_gui Qt6::Test)
