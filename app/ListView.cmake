# The list's pen and key handling and the commands on its rows.
target_sources(fdx_app_gui PRIVATE
  ExpenseListView.cpp
  ListCommands.cpp)
