#include "app/ToolBars.h"

#include <wx/toolbar.h>

#include "app/ArtBitmaps.h"
#include "app/Ids.h"

namespace {

constexpr ToolSpec Separator() {
  return {wxID_SEPARATOR, ToolKind::Separator, "", "", Art::Count};
}

void Fill(wxToolBar* toolbar, const std::vector<ToolSpec>& tools) {
  toolbar->SetMargins(2, 2);
  for (const ToolSpec& tool : tools) {
    if (tool.kind == ToolKind::Separator) {
      toolbar->AddSeparator();
      continue;
    }
    toolbar->AddTool(tool.id, wxString(), ArtBitmap(tool.art), wxNullBitmap,
                     tool.kind == ToolKind::Toggle ? wxITEM_CHECK : wxITEM_NORMAL, tool.shortHelp,
                     tool.longHelp);
  }
  toolbar->Realize();
}

}  // namespace

const std::vector<ToolSpec>& MainToolTable() {
  static const std::vector<ToolSpec> table = {
      {wxID_OPEN, ToolKind::Plain, "Open", "Open a fax file", Art::Open},
      {wxID_SAVEAS, ToolKind::Plain, "Save changes", "Save to disk", Art::SaveAs},
      {wxID_COPY, ToolKind::Plain, "Copy", "Copy image to clipboard", Art::Copy},
      {ID_UNDO, ToolKind::Plain, "Undo Last Action", "Undo Last Action", Art::Undo},
      {wxID_PRINT, ToolKind::Plain, "Print", "Print Fax", Art::Print},
      Separator(),
      {ID_RECIEVE, ToolKind::Toggle, "Receive Weather Fax", "Start receiving a new fax",
       Art::ReceiveFax},
      {ID_NAVTEX, ToolKind::Toggle, "Receive Navtex", "Start Navtex", Art::Navtex},
      {ID_TELEX, ToolKind::Toggle, "Receive Telex", "Start Telex Reception", Art::Telex},
      {ID_STOP, ToolKind::Plain, "Stop Receiving", "Stop receiving the fax", Art::Stop},
      Separator(),
      {ID_SKEWLEFT, ToolKind::Plain, "Skew Left", "Adjust diagonal skew to the left",
       Art::SkewLeft},
      {ID_SKEWRIGHT, ToolKind::Plain, "Skew Right", "Adjust diagonal skew to the right",
       Art::SkewRight},
      {ID_FILTER, ToolKind::Toggle, "Noise Filter", "Filter out noise", Art::Filter},
      {ID_NARROW, ToolKind::Toggle, "Chart Reception", "Set reception for 400 Hz, good for charts",
       Art::Narrow},
      {ID_WIDE, ToolKind::Toggle, "Photo Reception",
       "Set reception for 800 Hz bandwidth, good for photos", Art::Wide},
      {ID_STATUS, ToolKind::Plain, "Reception Status", "Display current reception status",
       Art::Status},
      {ID_TUNINGSCOPE, ToolKind::Toggle, "Tuning Scope",
       "Show or hide the tuning scope during fax reception", Art::TuningScope},
      {ID_TOOLBOX, ToolKind::Toggle, "Toolbox", "Show or hide the toolbox", Art::Toolbox},
      Separator(),
      {ID_AUTOSTART, ToolKind::Plain, "AutoStart",
       "Receive the next fax automatically at the next start tone", Art::AutoStart},
      {ID_AUTOCONTINOUS, ToolKind::Toggle, "AutoContinuous",
       "Receive all faxes automatically and save them", Art::AutoContinuous},
      {ID_AUTOSCHEDULE, ToolKind::Toggle, "AutoSchedule",
       "Prepare reception schedules, start unattended operation", Art::AutoSchedule},
      Separator(),
      {ID_INDEX, ToolKind::Plain, "Help About", "Display version and copyright information",
       Art::HelpAbout},
  };
  return table;
}

const std::vector<ToolSpec>& ToolBoxTable() {
  static const std::vector<ToolSpec> table = {
      {ID_ROTRIGHT, ToolKind::Plain, "Rotate Right", "Rotate the fax 90 degrees to the right",
       Art::RotateRight},
      {ID_ROTLEFT, ToolKind::Plain, "Rotate Left", "Rotate the fax 90 degrees to the left",
       Art::RotateLeft},
      {ID_FLIP, ToolKind::Plain, "Flip Vertically", "Rotate the fax through 180 degrees",
       Art::Flip},
      {ID_DEFLEFT, ToolKind::Toggle, "Define Left Margin",
       "Double click where you want to set the left margin", Art::DefineLeft},
      {ID_TRIMEND, ToolKind::Toggle, "Trim End", "Trim off the bottom of the fax", Art::TrimEnd},
      {ID_FIXBREAK, ToolKind::Toggle, "Fix Horizontal Break",
       "Repair fax by shifting broken portion sideways", Art::FixBreak},
      {ID_TRIMEDGE, ToolKind::Toggle, "Trim Edges", "Define the boundary of the fax and trim",
       Art::TrimEdges},
      Separator(),
      {ID_NORMAL, ToolKind::Plain, "Normal View", "Show the fax at normal size", Art::NormalView},
      {ID_ZOOMIN, ToolKind::Toggle, "Zoom In", "Zoom in to picture", Art::ZoomIn},
      {ID_ZOOMOUT, ToolKind::Plain, "Zoom Out", "Zoom out from picture", Art::ZoomOut},
      Separator(),
      {ID_COLOUR, ToolKind::Plain, "Change Colour Scheme",
       "Cycle through different colour palettes", Art::Colour},
      {ID_CLEAN, ToolKind::Plain, "Clean Up", "Clean up the fax picture", Art::CleanUp},
      {ID_SMILE, ToolKind::Plain, "Meet the programmer", "", Art::Smile},
  };
  return table;
}

const std::vector<ToolSpec>& TelexToolTable() {
  static const std::vector<ToolSpec> table = {
      {ID_UNSHIFTNOW, ToolKind::Plain, "Shift Down Now", "Unshift from Upper to Lower case",
       Art::UnshiftNow},
      {ID_UNSHIFTONSPACE, ToolKind::Toggle, "Unshift on Space",
       "Sfift to lower case when a space is detected", Art::UnshiftOnSpace},
      {ID_INVERT, ToolKind::Toggle, "Invert", "Invert the mark and spaces on incoming signal",
       Art::Invert},
  };
  return table;
}

void MyToolBarFunc(wxToolBar* toolbar) {
  Fill(toolbar, MainToolTable());
}
void MyToolBoxFunc(wxToolBar* toolbar) {
  Fill(toolbar, ToolBoxTable());
}
void TelexBar(wxToolBar* toolbar) {
  Fill(toolbar, TelexToolTable());
}
