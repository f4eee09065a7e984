#pragma once
// The schedule editor program: one modal dialog over an almost invisible
// frame. The program ends when the dialog is closed.

#include <wx/app.h>
#include <wx/frame.h>

#include <memory>
#include <string>

#include "app/FileSettings.h"

class MyFrame : public wxFrame {
 public:
  MyFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
          const wxSize& size, long style);

 private:
  // The frame is only the dialog's parent: no menu bar, no tool bar.
  void CreateMyMenuBar() {}
  void CreateMyToolBar() {}
  void OnCloseWindow(wxCloseEvent& event);
};

class Tabula : public wxApp {
 public:
  Tabula();
  bool OnInit() override;
  int MainLoop() override;
  int OnExit() override;

  std::string DefDir;       // the working folder, ending in "/"
  std::string DatabaseDir;  // the station database, ending in "/"
  std::unique_ptr<FileSettings> config;
  MyFrame* frame = nullptr;
};

wxDECLARE_APP(Tabula);
