#pragma once
// The receiver application: settings stores, document templates, main frame,
// toolbox, help book and the order in which they start and end.

#include <wx/app.h>
#include <wx/string.h>

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/FileSettings.h"
#include "app/Notifiers.h"
#include "audio/CSoundIn.h"

class corvoFrame;
class ModalDialogs;
class MyShortStatusBar;
class QuitWatcher;
class wxDocManager;
class wxDocument;
class wxFrame;
class wxHelpControllerHelpProvider;
class wxMDIChildFrame;
class wxMenuBar;
class wxPrintData;
class wxSingleInstanceChecker;
class wxView;

class corvoApp : public wxApp {
 public:
  corvoApp();
  ~corvoApp() override;

  bool OnInit() override;
  int OnExit() override;

  bool FirstInstance();
  wxMDIChildFrame* CreateChildFrame(wxDocument* doc, wxView* view, bool isCanvas);
  void RecreateToolbar(wxMDIChildFrame* child);
  void RecreateToolBox();
  // The toolbox when it exists (the user may have closed it).
  wxFrame* FindToolBox() const;
  corvoFrame* GetMainFrame() const { return m_mainFrame; }

  // Where messages for the user go: modal boxes unless a test replaced them.
  INotifier& Notifier() { return notifier_ ? *notifier_ : boxes_; }
  void SetNotifier(INotifier* notifier) { notifier_ = notifier; }

  // The capture source of this run: the settings, unless the command line
  // named a recording.
  CaptureConfig CaptureConfiguration() const;

  // Set before the toolkit starts; OnInit reads it.
  static void SetStartupCommandLine(const CommandLine& line);
  // True once OnInit found another instance running for this user.
  static bool AnotherInstanceWasRunning();

  std::unique_ptr<wxSingleInstanceChecker> m_checker;
  wxHelpControllerHelpProvider* provider = nullptr;
  wxString WorkDir;
  wxString DefDir;
  wxString Path;
  wxString HoldDoc;
  wxPrintData* g_printData = nullptr;
  wxFrame* ToolBox = nullptr;
  MyShortStatusBar* m_statboxCustom = nullptr;
  bool bToolbox = false;
  std::unique_ptr<FileSettings> config;
  std::unique_ptr<FileSettings> gconfig;
  wxMenuBar* MainM = nullptr;
  long timeErr = 0;
  wxDocManager* m_docManager = nullptr;
  corvoFrame* m_mainFrame = nullptr;
  bool PaletteDraw = false;
  CommandLine commandLine;

 private:
  void About(wxCommandEvent& event);
  void Help(wxCommandEvent& event);
  void OnToolbox(wxCommandEvent& event);
  void OnUpdateToolbox(wxUpdateUIEvent& event);

  void SeedProgramFolder();
  void RegisterTemplates();
  void ShowSplash();
  wxString LoadFileHistory();
  void SaveFileHistory();
  void InstallMenuBar();
  void LayOutTuningBar(bool radioPresent);
  bool CloseOnSignal();

  MessageBoxNotifier boxes_;
  INotifier* notifier_ = nullptr;
  std::unique_ptr<ModalDialogs> modalDialogs_;
  std::unique_ptr<QuitWatcher> quitWatcher_;

  wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(corvoApp);
