#include "EditorGui.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <cstdlib>
#include <ctime>

#include "editor/Ids.h"

namespace {

class EditorGuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr)
        << "these tests need a display: run them under xvfb-run -a";
    // Broadcasts are shown in local time; UTC keeps them as listed.
    setenv("TZ", "UTC", 1);
    tzset();
    wxApp::SetInstance(new wxApp);
    static char name[] = "test_editor_gui";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    ASSERT_TRUE(wxEntryStart(argc, argv));
    delete wxLog::SetActiveTarget(new wxLogStderr);
  }
  void TearDown() override { wxEntryCleanup(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new EditorGuiEnvironment);

}  // namespace

EditorDialog::EditorDialog(const std::vector<std::pair<std::string, std::string>>& stored) {
  for (const auto& [key, value] : stored) settings.Store(key, value);
  EditorSetup setup;
  setup.settings = &settings;
  setup.folders = {kShippedDatabase, working.Prefix()};
  setup.utcOffset = 0.0f;
  setup.notifier = &notifier;
  dialog = new CSkedDlg(nullptr, wxID_ANY, "Stormglass Scheduler 9.02", wxPoint(50, 50),
                        wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, setup);
  dialog->Show();
  RunEventsUntil([] { return false; }, 200);
}

EditorDialog::~EditorDialog() {
  dialog->Destroy();
  RunEventsUntil([] { return false; }, 50);
}

std::vector<wxTreeItemId> EditorDialog::Children(wxTreeItemId parent) const {
  std::vector<wxTreeItemId> items;
  wxTreeCtrl* tree = dialog->GetTreectrl();
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
       item = tree->GetNextChild(parent, cookie))
    items.push_back(item);
  return items;
}

std::vector<std::string> EditorDialog::Texts(const std::vector<wxTreeItemId>& items) const {
  std::vector<std::string> texts;
  for (const wxTreeItemId& item : items)
    texts.push_back(dialog->GetTreectrl()->GetItemText(item).ToStdString());
  return texts;
}

wxTreeItemId EditorDialog::Station(const std::string& name) const {
  for (const wxTreeItemId& region : Children(dialog->GetTreectrl()->GetRootItem()))
    for (const wxTreeItemId& station : Children(region))
      if (dialog->GetTreectrl()->GetItemText(station).ToStdString() == name) return station;
  return wxTreeItemId();
}

void EditorDialog::SelectTree(wxTreeItemId item) {
  dialog->GetTreectrl()->SelectItem(item);
  RunEventsUntil([] { return false; }, 20);
}

void EditorDialog::SelectRow(wxListCtrl* list, int row) {
  // A row already selected must be picked again, as a second click would.
  list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
  list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  RunEventsUntil([] { return false; }, 20);
}

void EditorDialog::Click(int id) {
  ClickButton(*dialog, id);
}

std::vector<std::string> EditorDialog::Rows(wxListCtrl* list) const {
  std::vector<std::string> rows;
  for (long i = 0; i < list->GetItemCount(); ++i)
    rows.push_back(list->GetItemText(i).ToStdString());
  return rows;
}
