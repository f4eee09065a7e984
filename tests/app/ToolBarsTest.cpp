#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "GuiSupport.h"
#include "app/Ids.h"
#include "app/MyShortStatusBar.h"
#include "app/ToolBars.h"
#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"

namespace {

enum Kind { Plain, Toggle, Sep };

struct Tool {
  int id;
  Kind kind;
  const char* shortHelp;
  const char* longHelp;
};

const Tool kSep{wxID_SEPARATOR, Sep, "", ""};

// The main toolbar as the frame shows it: the skew box sits at position 12.
const std::vector<Tool> kMainToolbar = {
    {wxID_OPEN, Plain, "Open", "Open a fax file"},
    {wxID_SAVEAS, Plain, "Save changes", "Save to disk"},
    {wxID_COPY, Plain, "Copy", "Copy image to clipboard"},
    {ID_UNDO, Plain, "Undo Last Action", "Undo Last Action"},
    {wxID_PRINT, Plain, "Print", "Print Fax"},
    kSep,
    {ID_RECIEVE, Toggle, "Receive Weather Fax", "Start receiving a new fax"},
    {ID_NAVTEX, Toggle, "Receive Navtex", "Start Navtex"},
    {ID_TELEX, Toggle, "Receive Telex", "Start Telex Reception"},
    {ID_STOP, Plain, "Stop Receiving", "Stop receiving the fax"},
    kSep,
    {ID_SKEWLEFT, Plain, "Skew Left", "Adjust diagonal skew to the left"},
    {6003, Plain, "", ""},  // the skew box
    {ID_SKEWRIGHT, Plain, "Skew Right", "Adjust diagonal skew to the right"},
    {ID_FILTER, Toggle, "Noise Filter", "Filter out noise"},
    {ID_NARROW, Toggle, "Chart Reception", "Set reception for 400 Hz, good for charts"},
    {ID_WIDE, Toggle, "Photo Reception", "Set reception for 800 Hz bandwidth, good for photos"},
    {ID_STATUS, Plain, "Reception Status", "Display current reception status"},
    {ID_TUNINGSCOPE, Toggle, "Tuning Scope", "Show or hide the tuning scope during fax reception"},
    {ID_TOOLBOX, Toggle, "Toolbox", "Show or hide the toolbox"},
    kSep,
    {ID_AUTOSTART, Plain, "AutoStart", "Receive the next fax automatically at the next start tone"},
    {ID_AUTOCONTINOUS, Toggle, "AutoContinuous", "Receive all faxes automatically and save them"},
    {ID_AUTOSCHEDULE, Toggle, "AutoSchedule",
     "Prepare reception schedules, start unattended operation"},
    kSep,
    {5014, Plain, "Help About", "Display version and copyright information"},
};

const std::vector<Tool> kToolBox = {
    {ID_ROTRIGHT, Plain, "Rotate Right", "Rotate the fax 90 degrees to the right"},
    {ID_ROTLEFT, Plain, "Rotate Left", "Rotate the fax 90 degrees to the left"},
    {ID_FLIP, Plain, "Flip Vertically", "Rotate the fax through 180 degrees"},
    {ID_DEFLEFT, Toggle, "Define Left Margin",
     "Double click where you want to set the left margin"},
    {ID_TRIMEND, Toggle, "Trim End", "Trim off the bottom of the fax"},
    {ID_FIXBREAK, Toggle, "Fix Horizontal Break", "Repair fax by shifting broken portion sideways"},
    {ID_TRIMEDGE, Toggle, "Trim Edges", "Define the boundary of the fax and trim"},
    kSep,
    {ID_NORMAL, Plain, "Normal View", "Show the fax at normal size"},
    {ID_ZOOMIN, Toggle, "Zoom In", "Zoom in to picture"},
    {ID_ZOOMOUT, Plain, "Zoom Out", "Zoom out from picture"},
    kSep,
    {ID_COLOUR, Plain, "Change Colour Scheme", "Cycle through different colour palettes"},
    {ID_CLEAN, Plain, "Clean Up", "Clean up the fax picture"},
    {ID_SMILE, Plain, "Meet the programmer", ""},
};

const std::vector<Tool> kTelex = {
    {ID_UNSHIFTNOW, Plain, "Shift Down Now", "Unshift from Upper to Lower case"},
    {ID_UNSHIFTONSPACE, Toggle, "Unshift on Space", "Sfift to lower case when a space is detected"},
    {ID_INVERT, Toggle, "Invert", "Invert the mark and spaces on incoming signal"},
};

void ExpectTools(const wxToolBar* bar, const std::vector<Tool>& expected) {
  ASSERT_EQ(bar->GetToolsCount(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
    const Tool& e = expected[i];
    const std::string at = "tool " + std::to_string(i);
    if (e.kind == Sep) {
      EXPECT_TRUE(tool->IsSeparator()) << at;
      continue;
    }
    EXPECT_EQ(tool->GetId(), e.id) << at;
    if (tool->IsControl()) continue;
    EXPECT_EQ(tool->GetKind(), e.kind == Toggle ? wxITEM_CHECK : wxITEM_NORMAL) << at;
    EXPECT_EQ(FromWx(tool->GetShortHelp()), e.shortHelp) << at;
    EXPECT_EQ(FromWx(tool->GetLongHelp()), e.longHelp) << at;
    EXPECT_EQ(tool->GetNormalBitmap().GetSize(), wxSize(24, 24)) << at;
  }
  EXPECT_EQ(bar->GetMargins(), wxSize(2, 2));
}

}  // namespace

TEST(ToolBars, TheMainToolbarWithTheSkewBoxAsToolTwelve) {
  corvoFrame* frame = App().GetMainFrame();
  wxToolBar* bar = frame->GetToolBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetName(), "toolbar");
  EXPECT_TRUE(bar->HasFlag(wxTB_FLAT));
  EXPECT_EQ(bar->GetToolBitmapSize(), wxSize(24, 24));
  ExpectTools(bar, kMainToolbar);
  const wxToolBarToolBase* skew = bar->GetToolByPos(12);
  ASSERT_TRUE(skew->IsControl());
  EXPECT_EQ(skew->GetControl(), frame->GetSkew());
  EXPECT_FALSE(frame->GetSkew()->IsEditable());
}

TEST(ToolBars, RebuildingTheToolbarReplacesIt) {
  corvoFrame* frame = App().GetMainFrame();
  frame->RecreateToolbar();
  ExpectTools(frame->GetToolBar(), kMainToolbar);
  EXPECT_EQ(frame->GetSkew()->GetValue(), "");  // a new, empty skew box
}

TEST(ToolBars, TheToolBoxWithItsPaletteStrip) {
  wxFrame* box =
      dynamic_cast<wxFrame*>(wxWindow::FindWindowByName("ToolBox", App().GetMainFrame()));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTitle(), "ToolBox");
  EXPECT_EQ(box->GetSize(), wxSize(620, 78));  // no receiver configured
  EXPECT_TRUE(box->HasFlag(wxFRAME_TOOL_WINDOW));
  EXPECT_TRUE(box->HasFlag(wxFRAME_FLOAT_ON_PARENT));
  EXPECT_TRUE(box->HasFlag(wxFRAME_NO_TASKBAR));
  wxToolBar* bar = box->GetToolBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetName(), "ToolBar");
  ExpectTools(bar, kToolBox);

  auto* status = dynamic_cast<MyShortStatusBar*>(box->GetStatusBar());
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status, App().m_statboxCustom);
  EXPECT_EQ(status->GetFieldsCount(), 1);
  EXPECT_EQ(status->m_bbut->GetPosition(), wxPoint(360, 3));
  EXPECT_EQ(status->bbutim.GetSize(), wxSize(256, 17));
  for (int x : {0, 100, 255}) EXPECT_EQ(status->bbutim.GetRed(x, 8), x);
}

TEST(ToolBars, TheTelexStrip) {
  wxFrame frame(nullptr, wxID_ANY, "strip");
  wxToolBar* bar = frame.CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL);
  bar->SetToolBitmapSize(wxSize(24, 24));
  TelexBar(bar);
  ExpectTools(bar, kTelex);
}

TEST(ToolBars, ToolsFollowTheirUpdateHandlers) {
  wxToolBar* main = App().GetMainFrame()->GetToolBar();
  main->UpdateWindowUI();
  EXPECT_TRUE(main->GetToolEnabled(wxID_OPEN));
  EXPECT_TRUE(main->GetToolEnabled(ID_TOOLBOX));
  for (int id : std::initializer_list<int>{ID_NARROW, wxID_COPY, ID_UNDO})
    EXPECT_FALSE(main->GetToolEnabled(id)) << id;
  // Reception: everything but stopping while nothing is received.
  for (int id : std::initializer_list<int>{ID_RECIEVE, ID_NAVTEX, ID_TELEX, ID_SKEWLEFT, ID_FILTER,
                                           ID_STATUS, ID_AUTOSTART, ID_AUTOSCHEDULE})
    EXPECT_TRUE(main->GetToolEnabled(id)) << id;
  EXPECT_FALSE(main->GetToolEnabled(ID_STOP));

  // The toolbox is a window of its own; its tools are routed to the frame.
  wxToolBar* box = App().ToolBox->GetToolBar();
  box->UpdateWindowUI();
  for (int id : {ID_ROTRIGHT, ID_FLIP, ID_TRIMEDGE, ID_ZOOMIN, ID_NORMAL, ID_COLOUR, ID_CLEAN})
    EXPECT_FALSE(box->GetToolEnabled(id)) << id;
  EXPECT_TRUE(box->GetToolEnabled(ID_SMILE));  // it has nothing to wait for
}
