#pragma once
// The main menu bar and the main frame's context menu.

#include <string>
#include <vector>

class wxMenuBar;
class wxMenu;
class wxWindow;
class wxPoint;

enum class ItemKind { Plain, Check, Separator, Submenu };

struct MenuItemSpec {
  std::string label;  // with mnemonic and accelerator
  std::string help;   // shown in the status bar
  int id = 0;
  ItemKind kind = ItemKind::Plain;
  std::vector<MenuItemSpec> submenu;
};

struct MenuSpec {
  std::string title;
  std::vector<MenuItemSpec> items;
};

// What the menu bar holds, menu by menu.
const std::vector<MenuSpec>& MainMenuTable();
wxMenu* BuildMenu(const std::vector<MenuItemSpec>& items);
wxMenuBar* MyMenuBarFunc();

// The "Shortcuts" menu popped up over the main frame.
wxMenu* ShortcutsMenu();
void ShowContextMenu(wxWindow* window, const wxPoint& position);
