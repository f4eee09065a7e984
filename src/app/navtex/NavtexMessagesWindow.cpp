#include "app/navtex/NavtexMessagesWindow.h"

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "app/WxText.h"

namespace {
// The choice's selection as a letter: item 0 is "All", then A to Z.
char LetterOf(const wxChoice* choice) {
  const int n = choice->GetSelection();
  return n <= 0 ? 0 : static_cast<char>('A' + n - 1);
}
}  // namespace

NavtexMessagesWindow::NavtexMessagesWindow(wxWindow* parent, const MessageStore& store)
    : wxFrame(parent, wxID_ANY, "NAVTEX Messages", wxDefaultPosition, wxSize(760, 420)),
      store_(store) {
  auto* panel = new wxPanel(this);
  auto* filters = new wxBoxSizer(wxHORIZONTAL);
  station_ = AddFilter(panel, filters, "Station", "stations");
  subject_ = AddFilter(panel, filters, "Subject", "subjects");
  list_ = new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxLC_REPORT | wxLC_SINGLE_SEL, wxDefaultValidator, "messages");
  const int widths[] = {70, 150, 60, 230, 55, 65, 60};
  for (std::size_t i = 0; i < kMessageColumns.size(); ++i)
    list_->AppendColumn(kMessageColumns[i], wxLIST_FORMAT_LEFT, widths[i]);
  list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, &NavtexMessagesWindow::OnActivated, this);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(filters, 0, wxALL, 5);
  column->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  panel->SetSizer(column);
  CreateStatusBar(1);
  Reload();
}

wxChoice* NavtexMessagesWindow::AddFilter(wxWindow* panel, wxSizer* row, const wxString& label,
                                          const char* name) {
  wxArrayString items;
  items.Add("All");
  for (char letter = 'A'; letter <= 'Z'; ++letter) items.Add(wxString(letter));
  auto* choice = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, items, 0,
                              wxDefaultValidator, name);
  choice->SetSelection(0);
  choice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Reload(); });
  row->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  row->Add(choice, 0, wxRIGHT, 15);
  return choice;
}

MessageFilter NavtexMessagesWindow::Filter() const {
  return {LetterOf(station_), LetterOf(subject_)};
}

void NavtexMessagesWindow::Reload() {
  listed_ = ListedEntries(store_.Entries(), Filter());
  list_->Freeze();
  list_->DeleteAllItems();
  for (std::size_t i = 0; i < listed_.size(); ++i) {
    const MessageRow row = RowOf(listed_[i]);
    const long item = list_->InsertItem(static_cast<long>(i), ToWx(row.cells[0]));
    for (std::size_t c = 1; c < row.cells.size(); ++c)
      list_->SetItem(item, static_cast<int>(c), ToWx(row.cells[c]));
    if (row.errors) list_->SetItemTextColour(item, *wxRED);
  }
  list_->Thaw();
  SetStatusText(wxString::Format("%zu of %zu messages", listed_.size(), store_.Entries().size()));
}

void NavtexMessagesWindow::Report(const std::string& text) {
  SetStatusText(ToWx(text));
}

void NavtexMessagesWindow::OnActivated(wxListEvent& event) {
  OpenRow(event.GetIndex());
}

void NavtexMessagesWindow::OpenRow(long row) {
  if (row < 0 || static_cast<std::size_t>(row) >= listed_.size()) return;
  const IndexEntry& entry = listed_[static_cast<std::size_t>(row)];
  wxTextCtrl* text = ViewerText();
  // The file keeps the line ends as received; the window wants one kind.
  wxString shown = ToWx(store_.ReadMessage(entry));
  shown.Replace("\r\n", "\n");
  shown.Replace("\r", "\n");
  text->ChangeValue(shown);
  const MessageRow cells = RowOf(entry);
  viewer_->SetTitle(ToWx(IdentityText(entry.id) + "  " + cells.cells[1] + " UTC"));
  viewer_->Show();
  viewer_->Raise();
}

// One viewer, showing the message opened last.
wxTextCtrl* NavtexMessagesWindow::ViewerText() {
  if (wxDialog* open = viewer_.get()) return static_cast<wxTextCtrl*>(open->FindWindow("text"));
  auto* viewer = new wxDialog(this, wxID_ANY, "NAVTEX Message", wxDefaultPosition, wxSize(560, 420),
                              wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  auto* text =
      new wxTextCtrl(viewer, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                     wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL, wxDefaultValidator, "text");
  text->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(text, 1, wxEXPAND | wxALL, 5);
  viewer->SetSizer(column);
  viewer->Bind(wxEVT_CLOSE_WINDOW, [viewer](wxCloseEvent&) { viewer->Destroy(); });
  viewer_ = viewer;
  return text;
}
