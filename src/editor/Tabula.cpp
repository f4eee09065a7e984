#include "editor/Tabula.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "common/DataFolder.h"
#include "common/SettingsKeys.h"
#include "editor/CSkedDlg.h"
#include "sked/EditorFolders.h"
#include "sked/TimetableFile.h"

MyFrame::MyFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style) {
  CreateMyMenuBar();
  CreateMyToolBar();
  CreateStatusBar(1, wxSTB_SIZEGRIP);
  SetStatusText("Welcome!");
  Bind(wxEVT_CLOSE_WINDOW, &MyFrame::OnCloseWindow, this);
}

void MyFrame::OnCloseWindow(wxCloseEvent&) {
  Destroy();
}

Tabula::Tabula()
    : config(std::make_unique<FileSettings>("NIMBUSRX", FileSettings::Access::ReadWrite)) {}

bool Tabula::OnInit() {
  frame = new MyFrame(nullptr, wxID_ANY, "Scheduler", wxPoint(20, 20), wxSize(2, 2), wxSYSTEM_MENU);
  const char* home = std::getenv("HOME");
  const timetable::EditorFolders folders =
      timetable::ChooseEditorFolders(home ? home : "", config->Read(keys::DefaultDirectory));
  DefDir = folders.working;
  DatabaseDir = folders.database;
  // Someone who starts the editor before the receiver still finds stations.
  const SeedResult seeded = SeedUserFolder(DataFolder() + "/nimbusrx", DatabaseDir);
  for (const std::string& name : seeded.failed)
    std::fprintf(stderr, "tabula: could not copy %s into %s\n", name.c_str(), DatabaseDir.c_str());
  frame->Show();
  return true;
}

int Tabula::MainLoop() {
  EditorSetup setup;
  setup.settings = config.get();
  setup.folders = {DatabaseDir, DefDir};
  setup.utcOffset = timetable::UtcOffsetHours(std::time(nullptr));
  {
    CSkedDlg dialog(frame, wxID_ANY, "Stormglass Scheduler 9.02", wxPoint(50, 50), wxDefaultSize,
                    wxRESIZE_BORDER | wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX |
                        wxCLOSE_BOX | wxDIALOG_NO_PARENT,
                    setup);
    dialog.ShowModal();
  }
  frame->Close(true);
  return 0;
}

int Tabula::OnExit() {
  config.reset();
  return 0;
}

wxIMPLEMENT_APP_NO_MAIN(Tabula);
