#include "app/sked/CSked.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "app/Ids.h"
#include "app/WxText.h"
#include "app/sked/CAddEntry.h"
#include "app/sked/CSkedLayout.h"
#include "app/sked/TabulaLauncher.h"
#include "common/Notifier.h"
#include "common/Settings.h"

// clang-format off
wxBEGIN_EVENT_TABLE(CSked, wxDialog)
  EVT_BUTTON(ID_REFRESH, CSked::OnRefresh)
  EVT_BUTTON(ID_LOOKUP, CSked::OnLookup)
  EVT_BUTTON(ID_READ, CSked::OnRead)
  EVT_LIST_ITEM_SELECTED(ID_LISTCTRL, CSked::OnListbox)
  EVT_BUTTON(ID_ADD, CSked::OnAdd)
  EVT_BUTTON(ID_CLEAR, CSked::OnClear)
  EVT_BUTTON(ID_CLEARALL, CSked::OnClearAll)
  EVT_BUTTON(ID_SAVE, CSked::OnSave)
  EVT_COMBOBOX(ID_COMBO, CSked::OnPCR1000)
wxEND_EVENT_TABLE();
// clang-format on

namespace {
constexpr int kLongestFaxMinutes = 1440;
}  // namespace

CSked::CSked(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
             const std::string& folder, float utcOffset, INotifier& notifier)
    : wxDialog(parent, id, title, pos, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      folder_(folder),
      notifier_(notifier),
      list_(folder, utcOffset) {
  wxSizer* layout = AutoScheduleLayout(this);
  SetSizer(layout);
  layout->SetSizeHints(this);
  PCR = GetCombo();
  GetListctrl()->InsertColumn(0, "Scheduled Faxes", wxLIST_FORMAT_LEFT, 360);
  Tell(list_.Refresh());
  RebuildList();
}

wxComboBox* CSked::GetCombo() {
  return static_cast<wxComboBox*>(FindWindow(ID_COMBO));
}
wxTextCtrl* CSked::GetStatus() {
  return static_cast<wxTextCtrl*>(FindWindow(ID_STATUS));
}
wxTextCtrl* CSked::GetFilename() {
  return static_cast<wxTextCtrl*>(FindWindow(ID_FILENAMEX));
}
wxListCtrl* CSked::GetListctrl() {
  return static_cast<wxListCtrl*>(FindWindow(ID_LISTCTRL));
}
wxTextCtrl* CSked::GetDuration() {
  return static_cast<wxTextCtrl*>(FindWindow(ID_DURATIONX));
}
wxCheckBox* CSked::GetCheckbox() {
  return static_cast<wxCheckBox*>(FindWindow(ID_CHECKBOX));
}

bool CSked::TransferDataToWindow() {
  GetStatus()->SetValue(m_active);
  GetFilename()->SetValue(m_filename);
  GetDuration()->SetValue(wxString::Format("%i", m_dur));
  GetCheckbox()->SetValue(m_cont);
  return true;
}

bool CSked::TransferDataFromWindow() {
  const auto minutes = ParseLong(FromWx(GetDuration()->GetValue()));
  const long dur = minutes.value_or(-1);
  if (dur < 0 || dur > kLongestFaxMinutes) {
    notifier_.Message("Invalid Value for the maximum duration - Must be 0 to 1440 minutes");
    return false;
  }
  m_dur = static_cast<int>(dur);
  m_cont = GetCheckbox()->GetValue();
  return true;
}

void CSked::Tell(const std::optional<std::string>& message) {
  if (message) notifier_.Message(*message);
}

void CSked::RebuildList() {
  wxListCtrl* list = GetListctrl();
  list->DeleteAllItems();
  const auto& entries = list_.Entries();
  for (std::size_t row = 0; row < entries.size(); ++row) {
    list->InsertItem(static_cast<long>(row), ToWx(entries[row]));
  }
}

void CSked::OnRefresh(wxCommandEvent&) {
  Tell(list_.Refresh());
  m_filename = "default.skd";
  GetFilename()->SetValue(m_filename);
  RebuildList();
}

void CSked::OnLookup(wxCommandEvent&) {
  std::string message;
  if (!StartTabula(message)) notifier_.Message(message);
}

void CSked::OnRead(wxCommandEvent&) {
  wxFileDialog choose(this, "Select Schedule File", PathToWx(folder_), "schedule.skd", "*.skd",
                      wxFD_OPEN);
  if (choose.ShowModal() != wxID_OK) return;
  Tell(list_.Read(PathFromWx(choose.GetPath())));
  RebuildList();
}

void CSked::OnListbox(wxListEvent& event) {
  list_.Select(static_cast<int>(event.GetIndex()));
}

void CSked::OnAdd(wxCommandEvent&) {
  CAddEntry entry(this, wxID_ANY, "Add Entry", wxPoint(50, 50), notifier_);
  if (entry.ShowModal() != wxID_OK) return;
  Tell(list_.Add(entry.Entry()));
  RebuildList();
}

void CSked::OnClear(wxCommandEvent&) {
  Tell(list_.Clear());
  RebuildList();
}

void CSked::OnClearAll(wxCommandEvent&) {
  Tell(list_.ClearAll());
  RebuildList();
}

void CSked::OnSave(wxCommandEvent&) {
  wxFileDialog choose(this, "Select Schedule File", wxString(), "schedule.skd", "*.skd",
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (choose.ShowModal() != wxID_OK) return;
  Tell(list_.Save(PathFromWx(choose.GetPath())));
}

// The choice is read when the dialog closes.
void CSked::OnPCR1000(wxCommandEvent&) {}
