#include "app/MenuBar.h"

#include <wx/menu.h>
#include <wx/window.h>

#include "app/Ids.h"
#include "app/WxText.h"

namespace {

MenuItemSpec Plain(const char* label, const char* help, int id) {
  return {label, help, id, ItemKind::Plain, {}};
}
MenuItemSpec Check(const char* label, const char* help, int id) {
  return {label, help, id, ItemKind::Check, {}};
}
MenuItemSpec Separator() {
  return {"", "", wxID_SEPARATOR, ItemKind::Separator, {}};
}

std::vector<MenuSpec> MakeTable() {
  return {
      {"&Fax",
       {Check("Recieve &Fax", "Start Receiving a fax", ID_RECIEVE),
        Check("Start Navtex", "Start Navtex Reception", ID_NAVTEX),
        Check("Start Telex", "Start Telex Reception", ID_TELEX),
        Plain("S&top Receiving", "Terminate fax reception", ID_STOP),
        Plain("R&eception Status", "Display fax Reception Status", ID_STATUS), Separator(),
        Check("&Open\tCtrl-O", "Open a File", wxID_OPEN),
        Plain("&Close Picture\tCtrl-f4", "Close current picture", ID_CLOSE),
        Plain("&Save", "Save current picture", wxID_SAVE),
        Plain("Save &As", "Save under a new name", wxID_SAVEAS),
        Plain("&Delete", "Delete current picture", ID_DELETE), Separator(),
        Plain("&Print\tCtrl-P", "Print the chart", wxID_PRINT),
        Plain("P&rint Preview", "Prevew the chart prior to printing", wxID_PREVIEW),
        Plain("Print &Setup", "Set up printer", wxID_PRINT_SETUP),
        Plain("Quit", "Exit the program", wxID_EXIT)}},
      {"&View",
       {Check("&Toolbar", "Show/Hide Toolbar", ID_TOOLBAR),
        Check("Tool &Box", "Show/Hide Tool Box", ID_TOOLBOX),
        Check("T&uning Scope", "Show /Hide Tuning scope", ID_TUNINGSCOPE),
        Check("&Frequency Control", "Show Hide Radio tuning parameters", ID_FREQUENCYCONT),
        Plain("NAVTEX Messages", "Show the stored NAVTEX messages", ID_NAVTEXMESSAGES)}},
      {"&Edit",
       {Plain("&Copy\tCtrl-C", "Copy to Clipboard", wxID_COPY),
        Plain("&Undo\tCtrl-z", "Undo Last Operation", ID_UNDO)}},
      {"&Picture",
       {Check("Define Left &Margin", "Define left margin with mouse and double click", ID_DEFLEFT),
        Plain("Rotate &Right", "Rotate picture 90 degrees to the right", ID_ROTRIGHT),
        Plain("Rotate &Left", "Rotate picture 90 degrees to the left", ID_ROTLEFT),
        Plain("&Flip Vertically", "Rotate image 180 degrees", ID_FLIP),
        Separator(),
        Check("&Trim Edges", "Define the boundary of the fax and trim", ID_TRIMEDGE),
        Check("Fix &Horizontal Break", "Repair fax by shifting broken portion sideways",
              ID_FIXBREAK),
        Check("Trim &End", "Trim off the bottom of the fax", ID_TRIMEND),
        Separator(),
        Check("&Zoom In", "Zoom in one level on picture", ID_ZOOMIN),
        Plain("Zoom &Out", "Zoom out one level", ID_ZOOMOUT),
        Plain("&Normal View", "Show image at normal magnification", ID_NORMAL),
        Separator(),
        Plain("C&hange Colour Scheme", "Cycle through different colour palettes.", ID_COLOUR),
        Plain("Clean &Up", "Clean up the fax picture", ID_CLEAN),
        Plain("Global Histogram &Equalization", "Expand the tonal range based on the entire image",
              ID_GLOBALHIST),
        Plain("Skew Ri&ght", "Adjust diagonal skew to the right", ID_SKEWRIGHT),
        Plain("Skew Le&ft", "Adjust diagonal skew to the left", ID_SKEWLEFT),
        Check("Noise Filter", "Finlter out noise", ID_FILTER),
        Plain("&Smooth", "Smooth the image.", ID_SMOOTH), Separator(),
        Plain("Zoom to F&it", "Show the whole picture in the window", ID_ZOOMFIT),
        Check("Straighten by Han&d",
              "Drag along a line that should be vertical to straighten a slanted picture",
              ID_STRAIGHTEN),
        Plain("Straighten &Automatically", "Estimate the slant from the picture and remove it",
              ID_STRAIGHTENAUTO),
        Plain("Save as &PNG...", "Save the picture as a PNG file", ID_SAVEPNG)}},
      {"C&onfiguration",
       {Plain("&Reception Properties", "Change reception properties", ID_PROPERTIES),
        Plain("&Working Folder", "Set the normal folder for storing faxes", ID_WORKINGFOLDER),
        Separator(),
        {"&Radio Interface",
         "",
         ID_MENU,
         ItemKind::Submenu,
         {Check("&Set Radio", "Adjust radio settings", ID_SETRADIO),
          Check("Tune Up 1Khz", "Increase receive frequency by 1 kHz", ID_UP1K),
          Check("Tune Down 1 Khz", "Decrease receive frequency by 1 kHz", ID_DOWN1K),
          Check("Tune Up 100 Hz", "Increase receive frequency by 100 Hz", ID_UP100),
          Check("Tune Down 100 Hz", "Decrease receive frequency by 100 Hz", ID_DOWN100),
          Plain("Increase Volume", "Increase receiver volume", ID_VOLUP),
          Plain("Decrease Volume", "Decrease receive volume", ID_VOLDOWN),
          Plain("Power On/Off", "Turn radio on or off", ID_POWER),
          Plain("Attenuate Signal", "Attenuate the signal", ID_ATTEN),
          Plain("Change Radio Type", "Change the model of the radio", ID_RADIO)}},
        Separator(),
        Plain("Audio &Source...", "Choose where the receiver's audio comes from", ID_AUDIOSOURCE),
        Plain("NAVTEX Options...", "Choose the NAVTEX stations and subjects to keep",
              ID_NAVTEXOPTIONS)}},
      {"&Automation",
       {Plain("&Autostart", "Receive the next fax automatically at the next start tone",
              ID_AUTOSTART),
        Check("Auto&Continous", "Receive all faxes automatically and save them", ID_AUTOCONTINOUS),
        Separator(),
        Check("AutoS&chedule", "Prepare reception schedules, start unattended operation",
              ID_AUTOSCHEDULE),
        Plain("&Database Lookup", "Look up information in weather fax database", ID_DATABASE)}},
      {"&Help",
       {Plain("&Index", "Read the help file", wxID_HELP_CONTENTS),
        Plain("About", "Display version and copyright information", ID_INDEX)}},
  };
}

}  // namespace

const std::vector<MenuSpec>& MainMenuTable() {
  static const std::vector<MenuSpec> table = MakeTable();
  return table;
}

wxMenu* BuildMenu(const std::vector<MenuItemSpec>& items) {
  auto* menu = new wxMenu;
  for (const MenuItemSpec& item : items) {
    switch (item.kind) {
      case ItemKind::Separator:
        menu->AppendSeparator();
        break;
      case ItemKind::Submenu:
        menu->Append(item.id, ToWx(item.label), BuildMenu(item.submenu), ToWx(item.help));
        break;
      case ItemKind::Plain:
      case ItemKind::Check:
        menu->Append(item.id, ToWx(item.label), ToWx(item.help),
                     item.kind == ItemKind::Check ? wxITEM_CHECK : wxITEM_NORMAL);
        break;
    }
  }
  return menu;
}

wxMenuBar* MyMenuBarFunc() {
  auto* bar = new wxMenuBar;
  for (const MenuSpec& menu : MainMenuTable()) bar->Append(BuildMenu(menu.items), ToWx(menu.title));
  return bar;
}

wxMenu* ShortcutsMenu() {
  auto* menu = new wxMenu("Shortcuts");
  menu->Append(wxID_NEW, "&New...\tCtrl-N", "New Document");
  menu->Append(wxID_OPEN, "&Open...\tCtrl-X", "Open Document");
  return menu;
}

void ShowContextMenu(wxWindow* window, const wxPoint& position) {
  wxMenu* menu = ShortcutsMenu();
  window->PopupMenu(menu, position);
  delete menu;
}
