#pragma once
// The tool bars: the main frame's toolbar, the toolbox's picture tools and
// the Telex Window's tool strip. Each builder fills the toolbar it is given
// (24 x 24 pictures, 2-pixel margins) and realises it.

#include <vector>

#include "app/art/Icons.h"

class wxToolBar;

enum class ToolKind { Plain, Toggle, Separator };

struct ToolSpec {
  int id = 0;
  ToolKind kind = ToolKind::Plain;
  const char* shortHelp = "";
  const char* longHelp = "";
  Art art = Art::Count;
};

const std::vector<ToolSpec>& MainToolTable();
const std::vector<ToolSpec>& ToolBoxTable();
const std::vector<ToolSpec>& TelexToolTable();

void MyToolBarFunc(wxToolBar* toolbar);
void MyToolBoxFunc(wxToolBar* toolbar);
void TelexBar(wxToolBar* toolbar);
