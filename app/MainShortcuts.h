#pragma once

namespace fdx {

class MainWindow;

// The desktop's usual keys for the window's commands, so every one is reachable without a
// pointer: Ctrl+N "New Expense", Delete "Delete Expense(s)", Ctrl+P the PDF report's
// "View" (the menus show these beside their items) and Ctrl+Q "Quit". They work while the
// window is active, with its menus closed.
void AddMainShortcuts(MainWindow& window);

} // namespace fdx
