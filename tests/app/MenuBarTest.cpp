/*
 * Compares the receiver's menus, item by item, with tables of expected labels, help texts,
 * identifiers and kinds. The tables are plain data, and one helper walks a real menu and its table
 * side by side, so a changed, added or moved menu item needs the same change in the table here.
 * Two tests build their own menu bar or menu and own it; the others look at the bar of the running
 * application, whose state is shared with other tests and must be left as it was found.
 */
#include <gtest/gtest.h>
#include <wx/menu.h>

#include <memory>

#include "GuiSupport.h"
#include "app/Ids.h"
#include "app/MenuBar.h"
#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"

namespace {

enum Kind { P, C, S, M };  // plain, check, separator, submenu

// One expected menu entry. The label is the full toolkit text, with the "&" of the mnemonic and,
// after a tab, the shortcut, so "&Open\tCtrl-O" fails if either the letter or the key changes.
struct Item {
  const char* label;
  const char* help;
  int id;
  Kind kind;
};

// The title keeps its "&" too. It also serves as the place name in failure messages.
struct Menu {
  const char* title;
  std::vector<Item> items;
};

// Only the kind of a separator is compared, so the other three values here are never checked
// against the menu.
const Item kSep{"", "", wxID_SEPARATOR, S};

// Written out from the product description, independently of the program's
// own table.
const std::vector<Menu> kExpected = {
    {"&Fax",
     {{"Recieve &Fax", "Start Receiving a fax", ID_RECIEVE, C},
      {"Start Navtex", "Start Navtex Reception", ID_NAVTEX, C},
      {"Start Telex", "Start Telex Reception", ID_TELEX, C},
      {"S&top Receiving", "Terminate fax reception", ID_STOP, P},
      {"R&eception Status", "Display fax Reception Status", ID_STATUS, P},
      kSep,
      {"&Open\tCtrl-O", "Open a File", wxID_OPEN, C},
      {"&Close Picture\tCtrl-f4", "Close current picture", ID_CLOSE, P},
      {"&Save", "Save current picture", wxID_SAVE, P},
      {"Save &As", "Save under a new name", wxID_SAVEAS, P},
      {"&Delete", "Delete current picture", ID_DELETE, P},
      kSep,
      {"&Print\tCtrl-P", "Print the chart", wxID_PRINT, P},
      {"P&rint Preview", "Prevew the chart prior to printing", wxID_PREVIEW, P},
      {"Print &Setup", "Set up printer", wxID_PRINT_SETUP, P},
      {"Quit", "Exit the program", wxID_EXIT, P}}},
    {"&View",
     {{"&Toolbar", "Show/Hide Toolbar", ID_TOOLBAR, C},
      {"Tool &Box", "Show/Hide Tool Box", ID_TOOLBOX, C},
      {"T&uning Scope", "Show /Hide Tuning scope", ID_TUNINGSCOPE, C},
      {"&Frequency Control", "Show Hide Radio tuning parameters", ID_FREQUENCYCONT, C},
      {"NAVTEX Messages", "Show the stored NAVTEX messages", ID_NAVTEXMESSAGES, P}}},
    {"&Edit",
     {{"&Copy\tCtrl-C", "Copy to Clipboard", wxID_COPY, P},
      {"&Undo\tCtrl-z", "Undo Last Operation", ID_UNDO, P}}},
    {"&Picture",
     {{"Define Left &Margin", "Define left margin with mouse and double click", ID_DEFLEFT, C},
      {"Rotate &Right", "Rotate picture 90 degrees to the right", ID_ROTRIGHT, P},
      {"Rotate &Left", "Rotate picture 90 degrees to the left", ID_ROTLEFT, P},
      {"&Flip Vertically", "Rotate image 180 degrees", ID_FLIP, P},
      kSep,
      {"&Trim Edges", "Define the boundary of the fax and trim", ID_TRIMEDGE, C},
      {"Fix &Horizontal Break", "Repair fax by shifting broken portion sideways", ID_FIXBREAK, C},
      {"Trim &End", "Trim off the bottom of the fax", ID_TRIMEND, C},
      kSep,
      {"&Zoom In", "Zoom in one level on picture", ID_ZOOMIN, C},
      {"Zoom &Out", "Zoom out one level", ID_ZOOMOUT, P},
      {"&Normal View", "Show image at normal magnification", ID_NORMAL, P},
      kSep,
      {"C&hange Colour Scheme", "Cycle through different colour palettes.", ID_COLOUR, P},
      {"Clean &Up", "Clean up the fax picture", ID_CLEAN, P},
      {"Global Histogram &Equalization", "Expand the tonal range based on the entire image",
       ID_GLOBALHIST, P},
      {"Skew Ri&ght", "Adjust diagonal skew to the right", ID_SKEWRIGHT, P},
      {"Skew Le&ft", "Adjust diagonal skew to the left", ID_SKEWLEFT, P},
      {"Noise Filter", "Finlter out noise", ID_FILTER, C},
      {"&Smooth", "Smooth the image.", ID_SMOOTH, P},
      // Newer tools, at the end of the menu.
      kSep,
      {"Zoom to F&it", "Show the whole picture in the window", ID_ZOOMFIT, P},
      {"Straighten by Han&d",
       "Drag along a line that should be vertical to straighten a slanted picture", ID_STRAIGHTEN,
       C},
      {"Straighten &Automatically", "Estimate the slant from the picture and remove it",
       ID_STRAIGHTENAUTO, P},
      {"Save as &PNG...", "Save the picture as a PNG file", ID_SAVEPNG, P}}},
    {"C&onfiguration",
     {{"&Reception Properties", "Change reception properties", ID_PROPERTIES, P},
      {"&Working Folder", "Set the normal folder for storing faxes", ID_WORKINGFOLDER, P},
      kSep,
      {"&Radio Interface", "", ID_MENU, M},
      kSep,
      {"Audio &Source...", "Choose where the receiver's audio comes from", ID_AUDIOSOURCE, P},
      {"NAVTEX Options...", "Choose the NAVTEX stations and subjects to keep", ID_NAVTEXOPTIONS,
       P}}},
    {"&Automation",
     {{"&Autostart", "Receive the next fax automatically at the next start tone", ID_AUTOSTART, P},
      {"Auto&Continous", "Receive all faxes automatically and save them", ID_AUTOCONTINOUS, C},
      kSep,
      {"AutoS&chedule", "Prepare reception schedules, start unattended operation", ID_AUTOSCHEDULE,
       C},
      {"&Database Lookup", "Look up information in weather fax database", ID_DATABASE, P}}},
    {"&Help",
     {{"&Index", "Read the help file", 5015, P},
      {"About", "Display version and copyright information", 5014, P}}},
};

// The entries behind the one row of kind M in the table above. An Item has no room for nested
// entries, so the submenu has a table of its own and is compared in a separate step, found through
// ID_MENU.
const std::vector<Item> kRadioInterface = {
    {"&Set Radio", "Adjust radio settings", ID_SETRADIO, C},
    {"Tune Up 1Khz", "Increase receive frequency by 1 kHz", ID_UP1K, C},
    {"Tune Down 1 Khz", "Decrease receive frequency by 1 kHz", ID_DOWN1K, C},
    {"Tune Up 100 Hz", "Increase receive frequency by 100 Hz", ID_UP100, C},
    {"Tune Down 100 Hz", "Decrease receive frequency by 100 Hz", ID_DOWN100, C},
    {"Increase Volume", "Increase receiver volume", ID_VOLUP, P},
    {"Decrease Volume", "Decrease receive volume", ID_VOLDOWN, P},
    {"Power On/Off", "Turn radio on or off", ID_POWER, P},
    {"Attenuate Signal", "Attenuate the signal", ID_ATTEN, P},
    {"Change Radio Type", "Change the model of the radio", ID_RADIO, P},
};

// Separator and submenu are asked about first, so that only ordinary items reach the choice
// between check and plain.
Kind KindOf(const wxMenuItem* item) {
  if (item->IsSeparator()) return S;
  if (item->IsSubMenu()) return M;
  return item->IsCheckable() ? C : P;
}

// Compares position by position, so the order of the entries counts as well as their content. The
// count is an ASSERT because the loop indexes both sides up to the expected size. It leaves only
// this helper, not the calling test, so the remaining menus are still compared after one has the
// wrong length.
void ExpectItems(const wxMenu* menu, const std::vector<Item>& expected, const std::string& where) {
  ASSERT_EQ(menu->GetMenuItemCount(), expected.size()) << where;
  for (size_t i = 0; i < expected.size(); ++i) {
    const wxMenuItem* item = menu->FindItemByPosition(i);
    const Item& e = expected[i];
    // Positions count from 0 and include separators: "&Fax item 5" is the first separator of the
    // fax menu, after the five reception entries.
    const std::string at = where + " item " + std::to_string(i);
    EXPECT_EQ(KindOf(item), e.kind) << at;
    if (e.kind == S) continue;
    EXPECT_EQ(item->GetId(), e.id) << at;
    EXPECT_EQ(FromWx(item->GetItemLabel()), e.label) << at;
    EXPECT_EQ(FromWx(item->GetHelp()), e.help) << at;
  }
}

}  // namespace

// The bar is built here without a frame to own it, so the test deletes it. The number of menus is
// asserted before the loop, since a shorter bar would otherwise be indexed past its end.
TEST(MenuBar, EveryMenuItemIsAsDescribed) {
  std::unique_ptr<wxMenuBar> bar(MyMenuBarFunc());
  ASSERT_EQ(bar->GetMenuCount(), kExpected.size());
  for (size_t m = 0; m < kExpected.size(); ++m) {
    EXPECT_EQ(FromWx(bar->GetMenuLabel(m)), kExpected[m].title);
    ExpectItems(bar->GetMenu(m), kExpected[m].items, kExpected[m].title);
  }
  // The lookup goes by identifier and not by position, so it still works when the configuration
  // menu is rearranged. The null check must come before GetSubMenu.
  const wxMenuItem* radio = bar->FindItem(ID_MENU);
  ASSERT_NE(radio, nullptr);
  ExpectItems(radio->GetSubMenu(), kRadioInterface, "&Radio Interface");
}

// Checks the bar attached to the frame, not a fresh one. MainM must be the very same object, as
// code that changes items through it would otherwise act on a bar nobody sees. Only the titles are
// compared here; the entries are covered by the test above.
TEST(MenuBar, TheRunningFrameHasTheMenuBar) {
  wxMenuBar* bar = App().GetMainFrame()->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar, App().MainM);
  ASSERT_EQ(bar->GetMenuCount(), kExpected.size());
  for (size_t m = 0; m < kExpected.size(); ++m)
    EXPECT_EQ(FromWx(bar->GetMenuLabel(m)), kExpected[m].title);
}

// A menu that stands alone, outside any bar, so the test owns it and looks its entries up by
// identifier.
TEST(MenuBar, TheShortcutsMenu) {
  std::unique_ptr<wxMenu> menu(ShortcutsMenu());
  EXPECT_EQ(FromWx(menu->GetTitle()), "Shortcuts");
  // The toolkit shows the title as a first item and a separator.
  const wxMenuItem* open = menu->FindItem(wxID_OPEN);
  const wxMenuItem* create = menu->FindItem(wxID_NEW);
  ASSERT_NE(open, nullptr);
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(FromWx(create->GetItemLabel()), "&New...\tCtrl-N");
  EXPECT_EQ(FromWx(create->GetHelp()), "New Document");
  EXPECT_EQ(FromWx(open->GetItemLabel()), "&Open...\tCtrl-X");
  EXPECT_EQ(FromWx(open->GetHelp()), "Open Document");
  // Counted from the end, because the title may take up the first places. Whatever stands in
  // front, "Open" must be last and "New" just before it.
  EXPECT_EQ(menu->FindItemByPosition(menu->GetMenuItemCount() - 1), open);
  EXPECT_EQ(menu->FindItemByPosition(menu->GetMenuItemCount() - 2), create);
}

TEST(MenuBar, RecentFilesAreListedOnceAsTheyWereAtStart) {
  // This run started with no recent files; files opened since are kept in
  // the history but join the menu only at the next start.
  wxMenu* fax = App().GetMainFrame()->GetMenuBar()->GetMenu(0);
  // The history belongs to the application, which the other tests use as well. The newest file
  // goes to the front, so index 0 at the end of the test removes exactly this one.
  App().m_docManager->AddFileToHistory("/tmp/later.dib");
  // The unchanged count also rules out an extra separator, which a search for the first file's
  // identifier alone would not notice.
  EXPECT_EQ(fax->GetMenuItemCount(), kExpected[0].items.size());
  EXPECT_EQ(fax->FindItem(wxID_FILE1), nullptr);
  App().m_docManager->RemoveFileFromHistory(0);
}
