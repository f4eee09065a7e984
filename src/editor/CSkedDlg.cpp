#include "editor/CSkedDlg.h"

#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "app/WxText.h"
#include "editor/CSkedLayout.h"
#include "editor/Ids.h"
#include "sked/EditorFolders.h"

namespace {

void Fill(wxListCtrl* list, const std::vector<std::string>& rows) {
  list->DeleteAllItems();
  for (std::size_t i = 0; i < rows.size(); ++i)
    list->InsertItem(static_cast<long>(i), ToWx(rows[i]));
}

void Fill(wxComboBox* box, const std::vector<std::string>& items) {
  box->Clear();
  for (const std::string& item : items) box->Append(ToWx(item));
  if (!items.empty()) box->SetSelection(0);
}

}  // namespace

CSkedDlg::CSkedDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, long style, const EditorSetup& setup)
    : wxDialog(parent, id, title, pos, size, style),
      model_(setup.folders.database, setup.folders.working, setup.utcOffset, *setup.settings),
      notifier_(setup.notifier) {
  TabulaDlg(this);
  model_.LoadDatabase();
  GetListctrl()->InsertColumn(0, "Station Schedule", wxLIST_FORMAT_LEFT, 800);
  GetSkedlist()->InsertColumn(0, "Scheduled Faxes", wxLIST_FORMAT_LEFT, 800);
  FillGlobalFrequencies();
  BuildTree();
  model_.ShowStation(model_.StationId());
  RefreshLists();
  Tell(model_.LoadStartup());
  RebuildSkedList();

  Bind(wxEVT_TREE_SEL_CHANGED, &CSkedDlg::ChangedTree, this, ID_TREECTRL);
  Bind(wxEVT_COMBOBOX, &CSkedDlg::ChangedGlobalFreq, this, ID_GLOBALFREQ);
  Bind(wxEVT_COMBOBOX, &CSkedDlg::OnLocalFreq, this, ID_LOCALFREQ);
  Bind(wxEVT_LIST_ITEM_SELECTED, &CSkedDlg::OnSelect, this, ID_LISTCTRL);
  Bind(wxEVT_LIST_ITEM_SELECTED, &CSkedDlg::OnSelectLower, this, ID_SKEDLIST);
  Bind(wxEVT_BUTTON, &CSkedDlg::On288, this, ID_288);
  Bind(wxEVT_BUTTON, &CSkedDlg::On586, this, ID_576);
  Bind(wxEVT_BUTTON, &CSkedDlg::OnDelete, this, ID_DELETE);
  Bind(wxEVT_BUTTON, &CSkedDlg::OnClear, this, ID_CLEAR);
  Bind(wxEVT_BUTTON, &CSkedDlg::OnRead, this, ID_READ);
  Bind(wxEVT_BUTTON, &CSkedDlg::OnSave, this, ID_SAVE);
}

wxListCtrl* CSkedDlg::GetSkedlist() const {
  return static_cast<wxListCtrl*>(FindWindow(ID_SKEDLIST));
}
wxListCtrl* CSkedDlg::GetListctrl() const {
  return static_cast<wxListCtrl*>(FindWindow(ID_LISTCTRL));
}
wxTextCtrl* CSkedDlg::GetUtc() const {
  return static_cast<wxTextCtrl*>(FindWindow(ID_UTC));
}
wxComboBox* CSkedDlg::GetLocalfreq() const {
  return static_cast<wxComboBox*>(FindWindow(ID_LOCALFREQ));
}
wxTextCtrl* CSkedDlg::GetStatid() const {
  return static_cast<wxTextCtrl*>(FindWindow(ID_STATID));
}
wxTextCtrl* CSkedDlg::GetStatname() const {
  return static_cast<wxTextCtrl*>(FindWindow(ID_STATNAME));
}
wxComboBox* CSkedDlg::GetGlobalfreq() const {
  return static_cast<wxComboBox*>(FindWindow(ID_GLOBALFREQ));
}
wxTreeCtrl* CSkedDlg::GetTreectrl() const {
  return static_cast<wxTreeCtrl*>(FindWindow(ID_TREECTRL));
}

void CSkedDlg::BuildTree() {
  wxTreeCtrl* tree = GetTreectrl();
  tree->SetIndent(20);
  const wxTreeItemId root = tree->AddRoot("Regions");
  for (std::size_t i = 0; i < regions_.size(); ++i)
    regions_[i] = tree->AppendItem(root, timetable::kRegionNames[i]);
  // The tree is filled before its handler is bound: the last station is
  // selected below, once, as if the user had picked it.
  wxTreeItemId last;
  for (std::size_t i = 0; i < regions_.size(); ++i)
    for (const std::string& name : model_.RegionStations(static_cast<int>(i) + 1)) {
      const wxTreeItemId item = tree->AppendItem(regions_[i], ToWx(name));
      if (name == model_.StationName()) last = item;
    }
  tree->Expand(root);
  if (last.IsOk()) {
    tree->SelectItem(last);
    model_.SelectTreeItem(FromWx(tree->GetItemText(last)));
  }
}

void CSkedDlg::FillGlobalFrequencies() {
  Fill(GetGlobalfreq(), model_.AllFrequencies());
}

void CSkedDlg::RefreshLists() {
  Fill(GetListctrl(), model_.Broadcasts());
  Fill(GetLocalfreq(), model_.Frequencies());
  TransferDataToWindow();
}

void CSkedDlg::RebuildSkedList() {
  Fill(GetSkedlist(), model_.Entries());
  const long row = model_.LowerIndex;
  if (row < 0 || row >= GetSkedlist()->GetItemCount()) return;
  GetSkedlist()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  GetSkedlist()->EnsureVisible(row);
}

bool CSkedDlg::TransferDataToWindow() {
  GetUtc()->ChangeValue(ToWx(timetable::OffsetBoxText(model_.UtcOffset())));
  GetStatid()->ChangeValue(ToWx(model_.StationId()));
  GetStatname()->ChangeValue(ToWx(model_.StationName()));
  return true;
}

void CSkedDlg::Tell(const std::optional<std::string>& message) {
  if (!message) return;
  if (notifier_)
    notifier_->Message(*message);
  else
    wxMessageBox(ToWx(*message), "Message", wxOK | wxCENTRE, this);
}

void CSkedDlg::ChangedTree(wxTreeEvent& event) {
  if (!event.GetItem().IsOk()) return;
  model_.SelectTreeItem(FromWx(GetTreectrl()->GetItemText(event.GetItem())));
  RefreshLists();
}

void CSkedDlg::ChangedGlobalFreq(wxCommandEvent& event) {
  model_.SelectGlobalFrequency(event.GetSelection());
  RefreshLists();
}

void CSkedDlg::OnSelect(wxListEvent& event) {
  Tell(model_.AddBroadcast(static_cast<int>(event.GetIndex())));
  RebuildSkedList();
}

void CSkedDlg::OnSelectLower(wxListEvent& event) {
  model_.Select(static_cast<int>(event.GetIndex()));
}

void CSkedDlg::OnLocalFreq(wxCommandEvent& event) {
  model_.SelectFrequency(event.GetSelection());
}

void CSkedDlg::On288(wxCommandEvent&) {
  model_.Mark(timetable::Marker::I288);
  RebuildSkedList();
}

void CSkedDlg::On586(wxCommandEvent&) {
  model_.Mark(timetable::Marker::I576);
  RebuildSkedList();
}

void CSkedDlg::OnDelete(wxCommandEvent&) {
  model_.Delete();
  RebuildSkedList();
}

void CSkedDlg::OnClear(wxCommandEvent&) {
  model_.Clear();
  RebuildSkedList();
}

void CSkedDlg::OnRead(wxCommandEvent&) {
  wxFileDialog dialog(this, "Select Schedule File", PathToWx(model_.WorkingFolder()),
                      "schedule.skd", "*.skd", wxFD_OPEN);
  if (dialog.ShowModal() != wxID_OK) return;
  Tell(model_.Read(PathFromWx(dialog.GetPath())));
  RebuildSkedList();
}

void CSkedDlg::OnSave(wxCommandEvent&) {
  wxFileDialog dialog(this, "Select Schedule File", PathToWx(model_.WorkingFolder()),
                      "schedule.skd", "*.skd", wxFD_SAVE);
  if (dialog.ShowModal() != wxID_OK) return;
  Tell(model_.Save(PathFromWx(dialog.GetPath())));
}
