#include "app/corvoApp.h"

#include <wx/cmndata.h>
#include <wx/cshelp.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/snglinst.h>
#include <wx/splash.h>
#include <wx/utils.h>

#include <cstdio>
#include <filesystem>

#include "app/CaptureSelection.h"
#include "app/Ids.h"
#include "app/MenuBar.h"
#include "app/ModalDialogs.h"
#include "app/QuitSignals.h"
#include "app/WxText.h"
#include "app/corvoDocManager.h"
#include "app/corvoFrame.h"
#include "app/dialogs/CAbout.h"
#include "app/picture/corvoDoc.h"
#include "app/picture/corvoView.h"
#include "app/telex/corvotlxDoc.h"
#include "app/telex/corvotlxView.h"
#include "common/DataFolder.h"
#include "common/SettingsKeys.h"

namespace {

CommandLine& StartupCommandLine() {
  static CommandLine line;
  return line;
}

bool anotherInstance = false;

}  // namespace

corvoApp& wxGetApp() {
  return *static_cast<corvoApp*>(wxApp::GetInstance());
}

// clang-format off
wxBEGIN_EVENT_TABLE(corvoApp, wxApp)
  EVT_MENU(ID_INDEX, corvoApp::About)
  EVT_MENU(wxID_HELP_CONTENTS, corvoApp::Help)
  EVT_MENU(ID_TOOLBOX, corvoApp::OnToolbox)
  EVT_UPDATE_UI(ID_TOOLBOX, corvoApp::OnUpdateToolbox)
wxEND_EVENT_TABLE();
// clang-format on

void corvoApp::SetStartupCommandLine(const CommandLine& line) {
  StartupCommandLine() = line;
}

bool corvoApp::AnotherInstanceWasRunning() {
  return anotherInstance;
}

corvoApp::corvoApp() {
  gconfig = std::make_unique<FileSettings>("GALEWATCH", FileSettings::Access::ReadOnly);
  config = std::make_unique<FileSettings>("NIMBUSRX", FileSettings::Access::ReadWrite);
  HoldDoc = wxString();
  WorkDir = PathToWx(config->Read(keys::WD));
  DefDir = PathToWx(config->Read(keys::DefaultDirectory));
  // The program folder always follows the user's home, whatever was stored.
  wxString home;
  wxGetEnv("HOME", &home);
  WorkDir = home + "/nimbusrx/";
  if (DefDir == "NOWD") DefDir = WorkDir;
  config->Write(keys::WD, PathFromWx(WorkDir));
  config->Write(keys::DefaultDirectory, PathFromWx(DefDir));
  PaletteDraw = false;
}

// Out of line: the members' types are complete here. A second instance
// never reaches OnExit (the toolkit skips it when OnInit fails), so what it
// holds is released here.
corvoApp::~corvoApp() = default;

bool corvoApp::FirstInstance() {
  m_checker = std::make_unique<wxSingleInstanceChecker>();
  if (!m_checker->Create(wxString::Format("CorvoClass%s", wxGetUserId()))) return true;
  return !m_checker->IsAnotherRunning();
}

bool corvoApp::OnInit() {
  commandLine = StartupCommandLine();
  if (!FirstInstance()) {
    anotherInstance = true;
    return false;
  }
  modalDialogs_ = std::make_unique<ModalDialogs>();
  InstallQuitSignals();
  quitWatcher_ = std::make_unique<QuitWatcher>([this] { return CloseOnSignal(); });
  quitWatcher_->Watch();
  SeedProgramFolder();

  timeErr = gconfig->ReadLong(keys::TimeErr);
  m_docManager = new corvoDocManager;
  RegisterTemplates();
  g_printData = new wxPrintData;
  if (DefDir != "NOWD") m_docManager->SetLastDirectory(DefDir);
  // Kept absolute, so that the recent-files list works from any folder.
  Path = commandLine.file.empty()
             ? wxString()
             : PathToWx(std::filesystem::absolute(commandLine.file).lexically_normal().string());
  provider = new wxHelpControllerHelpProvider;
  wxHelpProvider::Set(provider);

  m_mainFrame = new corvoFrame(m_docManager, nullptr, wxID_ANY, "Stormglass 9.04c USB ",
                               wxPoint(config->ReadLong(keys::PTX), config->ReadLong(keys::PTY)),
                               wxSize(config->ReadLong(keys::CX), config->ReadLong(keys::CY)),
                               wxDEFAULT_FRAME_STYLE);

  wxInitAllImageHandlers();
  wxFileSystem::AddHandler(new wxArchiveFSHandler);
  const wxString book = WorkDir + "corvo.htb";
  // A missing book would make the controller complain in a box of its own.
  if (wxFileName::FileExists(book)) m_mainFrame->GetAdvancedHtmlHelpController()->AddBook(book);
  provider->SetHelpController(m_mainFrame->GetAdvancedHtmlHelpController());

  ShowSplash();
  wxString startDocument = LoadFileHistory();
  InstallMenuBar();
  RecreateToolBox();

  m_mainFrame->Show(true);
  SetTopWindow(m_mainFrame);
  if (startDocument.length() <= 2) startDocument = DefDir + "workfile.dib";
  m_mainFrame->Move(10, 10);
  m_docManager->CreateDocument(Path.empty() ? startDocument : Path, wxDOC_SILENT);
  // Armed once start-up has finished, the way the user would arm it.
  if (commandLine.autostart)
    m_mainFrame->CallAfter([frame = m_mainFrame] {
      wxCommandEvent arm(wxEVT_MENU, ID_AUTOSTART);
      arm.SetEventObject(frame);
      frame->GetEventHandler()->ProcessEvent(arm);
    });
  // Nobody may be at the screen: what the timetable has to say goes to
  // standard error, never into a box.
  if (commandLine.timetable)
    m_mainFrame->CallAfter([frame = m_mainFrame, file = *commandLine.timetable] {
      StderrNotifier tell("corvo");
      frame->StartTimetableFile(file, tell);
    });
  return true;
}

int corvoApp::OnExit() {
  config->Write(keys::TimerOn, "OFF");
  m_checker.reset();
  if (m_docManager) SaveFileHistory();
  delete g_printData;
  g_printData = nullptr;
  gconfig.reset();
  config.reset();
  delete m_docManager;
  m_docManager = nullptr;
  quitWatcher_.reset();
  modalDialogs_.reset();
  return wxApp::OnExit();
}

CaptureConfig corvoApp::CaptureConfiguration() const {
  CaptureConfig capture = MakeCaptureConfig(*config, commandLine.audioFile);
  capture.blockPeriodMs = ScaledMs(capture.blockPeriodMs);
  return capture;
}

// A file that cannot be copied only means no help book, splash or icon,
// which start-up tolerates without a box; the reason goes to stderr.
void corvoApp::SeedProgramFolder() {
  const std::string folder = PathFromWx(WorkDir);
  const SeedResult seeded = SeedUserFolder(DataFolder() + "/nimbusrx", folder);
  for (const std::string& name : seeded.failed)
    std::fprintf(stderr, "corvo: could not copy %s into %s\n", name.c_str(), folder.c_str());
}

void corvoApp::RegisterTemplates() {
  new wxDocTemplate(m_docManager, "nimbus Files", "*.dib;*.DIB", "./", "dib", "nimbus Doc",
                    "nimbus View", wxCLASSINFO(corvoDoc), wxCLASSINFO(corvoView));
  new wxDocTemplate(m_docManager, "Telex Files", "*.txt;*.TXT", "./", "txt", "TELEX Doc",
                    "TELEX View", wxCLASSINFO(corvotlxDoc), wxCLASSINFO(corvotlxView));
}

void corvoApp::ShowSplash() {
  const wxString file = WorkDir + "splash.jpg";
  wxImage picture;
  if (wxFileName::FileExists(file)) {
    wxLogNull quiet;
    picture.LoadFile(file, wxBITMAP_TYPE_JPEG);
  }
  if (picture.IsOk())
    new wxSplashScreen(wxBitmap(picture), wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 3000,
                       nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSIMPLE_BORDER);
  StartupPause(3000);
  wxYield();
}

// Oldest first, so that "mru1" ends up the newest entry. Returns the value
// of "mru1".
wxString corvoApp::LoadFileHistory() {
  wxString last;
  for (auto key = keys::Mru.rbegin(); key != keys::Mru.rend(); ++key) {
    last = PathToWx(config->Read(*key));
    if (!last.empty()) m_docManager->AddFileToHistory(last);
  }
  return last;
}

// Every key is written, so that an entry dropped from the list (a picture
// that would not load) does not come back from a key left behind.
void corvoApp::SaveFileHistory() {
  const size_t listed = m_docManager->GetHistoryFilesCount();
  for (size_t i = 0; i < keys::Mru.size(); ++i) {
    const wxString file = i < listed ? m_docManager->GetHistoryFile(i) : wxString();
    if (!file.empty() || !config->Read(keys::Mru[i]).empty())
      config->Write(keys::Mru[i], PathFromWx(file));
  }
}

// The recent files are listed once, as they were at start.
void corvoApp::InstallMenuBar() {
  MainM = MyMenuBarFunc();
  m_mainFrame->SetMenuBar(MainM);
  m_docManager->FileHistoryAddFilesToMenu(MainM->GetMenu(0));
}

// A dialog or message box waiting for an answer runs an event loop of its
// own above the frame: destroying the frame under it would crash once it
// returns. So the open ones are ended first and the frame closes at a later
// check, once the last has returned.
bool corvoApp::CloseOnSignal() {
  if (modalDialogs_->AnyOpen() || m_mainFrame == nullptr) {
    modalDialogs_->EndAll();
    return false;
  }
  // Nobody is there to answer a question asked while closing.
  modalDialogs_->RefuseNew();
  m_mainFrame->Close(true);
  return true;
}

wxMDIChildFrame* corvoApp::CreateChildFrame(wxDocument* doc, wxView* view, bool isCanvas) {
  (void)isCanvas;
  auto* child =
      new wxDocMDIChildFrame(doc, view, m_mainFrame, wxID_ANY, "Child Frame", wxPoint(10, 10),
                             wxSize(300, 300), wxDEFAULT_FRAME_STYLE | wxMAXIMIZE, "frame");
  const wxString iconFile = WorkDir + "Stormglass 8";
  if (wxFileName::FileExists(iconFile)) {
    wxLogNull quiet;
    wxImage icon(iconFile, wxBITMAP_TYPE_XPM);
    if (icon.IsOk()) {
      wxIcon childIcon;
      childIcon.CopyFromBitmap(wxBitmap(icon));
      child->SetIcon(childIcon);
    }
  }
  RecreateToolbar(child);
  return child;
}

wxFrame* corvoApp::FindToolBox() const {
  if (!m_mainFrame) return nullptr;
  return dynamic_cast<wxFrame*>(wxWindow::FindWindowByName("ToolBox", m_mainFrame));
}

void corvoApp::RecreateToolbar(wxMDIChildFrame*) {
  if (wxFrame* box = FindToolBox()) {
    box->Show(true);
    bToolbox = true;
  }
}

void corvoApp::About(wxCommandEvent&) {
  CAbout dialog(m_mainFrame, wxID_ANY, "About");
  dialog.ShowModal();
}

// Without a help book there is nothing to show (and no box about it).
void corvoApp::Help(wxCommandEvent&) {
  if (!m_mainFrame) return;
  wxHtmlHelpController* help = m_mainFrame->GetAdvancedHtmlHelpController();
  if (!help->GetHelpData()->GetBookRecArray().empty()) help->DisplayContents();
}

void corvoApp::OnToolbox(wxCommandEvent&) {
  if (!FindToolBox()) {
    RecreateToolBox();
    bToolbox = false;
  }
  bToolbox = !bToolbox;
  FindToolBox()->Show(bToolbox);
}

void corvoApp::OnUpdateToolbox(wxUpdateUIEvent& event) {
  event.Check(FindToolBox() && bToolbox);
}
