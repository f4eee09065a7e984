#include "app/picture/corvoDoc.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/Ids.h"
#include "app/MyShortStatusBar.h"
#include "app/QuitSignals.h"
#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/picture/PaletteEditorLink.h"
#include "app/picture/PictureQuestions.h"
#include "app/picture/corvoView.h"
#include "app/radio/RadioSetupRun.h"
#include "common/FileWrite.h"
#include "common/SettingsKeys.h"
#include "picture/PictureFileHeader.h"
#include "reception/CReception.h"

wxIMPLEMENT_DYNAMIC_CLASS(corvoDoc, wxDocument);

// clang-format off
wxBEGIN_EVENT_TABLE(corvoDoc, wxDocument)
  EVT_MENU(ID_UNDO, corvoDoc::OnUndo)
  EVT_UPDATE_UI(ID_UNDO, corvoDoc::OnUpdateUndo)
  EVT_MENU(ID_CLEAN, corvoDoc::OnPictureEnhancecontrast)
  EVT_MENU(ID_GLOBALHIST, corvoDoc::OnPictureHisteq)
  EVT_MENU(ID_COLOUR, corvoDoc::OnPictureCyclecolour)
  EVT_MENU(ID_DEFLEFT, corvoDoc::OnPictureLeftmargindefine)
  EVT_MENU(ID_ZOOMIN, corvoDoc::OnPictureCustomzoom)
  EVT_MENU(ID_TRIMEND, corvoDoc::OnPictureTrimend)
  EVT_MENU(ID_DELETE, corvoDoc::OnFaxDelete)
  EVT_MENU(ID_CLOSE, corvoDoc::OnClose)
  EVT_MENU(ID_WIDE, corvoDoc::OnPictureWideband)
  EVT_UPDATE_UI(ID_WIDE, corvoDoc::OnUpdatePictureWideband)
  EVT_MENU(ID_NARROW, corvoDoc::OnPictureNarrowband)
  EVT_UPDATE_UI(ID_NARROW, corvoDoc::OnUpdatePictureNarrowband)
  EVT_MENU(ID_WORKINGFOLDER, corvoDoc::OnConfigurationSetdefaultdirectory)
  EVT_MENU(ID_RADIO, corvoDoc::OnConfigurationInternalradiooptionsChangeradiotype)
wxEND_EVENT_TABLE();
// clang-format on

namespace {
constexpr int kNewWidth = 1280;
constexpr int kNewHeight = 2400;
constexpr const char* kPhoto = "PHOTO";
constexpr const char* kChart = "CHART";

void ChooseBandwidth(const char* bandwidth) {
  if (corvoFrame* frame = wxGetApp().GetMainFrame()) frame->SetBandwidth(bandwidth);
}

void ShowBandwidth(wxUpdateUIEvent& event, const char* bandwidth) {
  const corvoFrame* frame = wxGetApp().GetMainFrame();
  event.Enable(frame != nullptr);
  event.Check(frame != nullptr && frame->reception->decoder.Bandwidth == bandwidth);
}

// The picture file's bytes, made in memory so that the file is only ever
// written whole; none when the picture cannot be encoded.
std::vector<char> EncodedPicture(const wxImage& picture, wxBitmapType type) {
  wxMemoryOutputStream encoded;
  if (!picture.IsOk() || !picture.SaveFile(encoded, type)) return {};
  std::vector<char> bytes(encoded.GetSize());
  encoded.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

// The position of `path` in the recent-files list, or -1.
int HistoryIndex(wxDocManager* manager, const wxString& path) {
  for (size_t i = 0; i < manager->GetHistoryFilesCount(); ++i)
    if (manager->GetHistoryFile(i) == path) return static_cast<int>(i);
  return -1;
}

// A picture that will not load is not offered again (the receiver would
// otherwise reopen it, with its warning, at every start).
void ForgetRecentFile(wxDocManager* manager, const wxString& path) {
  const int index = manager ? HistoryIndex(manager, path) : -1;
  if (index >= 0) manager->RemoveFileFromHistory(static_cast<size_t>(index));
}

// The loaded image as the engine's picture: plain RGB, transparency dropped
// (it means nothing on a fax).
picture::RgbPicture ToRgbPicture(const wxImage& image) {
  picture::RgbPicture rgb(image.GetWidth(), image.GetHeight());
  if (!rgb.Empty()) std::memcpy(rgb.Bytes(), image.GetData(), rgb.ByteCount());
  return rgb;
}

// The stock cursor of each armed tool.
wxStockCursor CursorOf(int tool) {
  switch (tool) {
    case 1:
      return wxCURSOR_POINT_LEFT;
    case 2:
      return wxCURSOR_MAGNIFIER;
    case 3:
    case 4:
      return wxCURSOR_CROSS;
    case 5:
      return wxCURSOR_SIZING;
    default:
      return wxCURSOR_HAND;
  }
}

// The palette in the toolbox's strip, 256 columns of 17 rows.
void ShowPaletteStrip(const picture::Palette& palette) {
  MyShortStatusBar* strip = wxGetApp().m_statboxCustom;
  if (strip == nullptr) return;
  wxImage shown(256, 17);
  unsigned char* p = shown.GetData();
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 256; ++x, p += 3) {
      p[0] = palette[x].red;
      p[1] = palette[x].green;
      p[2] = palette[x].blue;
    }
  strip->ShowStrip(shown);
}

}  // namespace

bool ClosingUnattended() {
  if (QuitRequested()) return true;
  const corvoFrame* frame = wxGetApp().GetMainFrame();
  if (frame == nullptr || !frame->reception) return false;
  const CReception& reception = *frame->reception;
  return reception.TimerActive || reception.NewTimerActive || reception.ContRec;
}

corvoDoc::corvoDoc() : m_cursel(wxCURSOR_HAND) {}

corvoDoc::~corvoDoc() {
  DestroyPaletteEditor(sdlg);
}

corvoView* corvoDoc::View() const {
  return dynamic_cast<corvoView*>(GetFirstView());
}

// The toolkit image borrows the engine's pixels; it must follow them to a
// new buffer after anything that may have reallocated it.
void corvoDoc::Rebind() {
  picture::RgbPicture& pixels = engine.Picture();
  if (pixels.Empty())
    m_hDIB = wxImage();
  else
    m_hDIB = wxImage(pixels.Width(), pixels.Height(), pixels.Bytes(), true);
  ++pixelVersion_;
}

void corvoDoc::ShowAtNaturalSize() {
  Rebind();
  savex = engine.Width();
  savey = engine.Height();
  if (corvoView* view = View()) view->ShowAtNaturalSize(savex, savey);
  UpdateAllViews();
}

void corvoDoc::Edited(bool changed) {
  Rebind();
  savex = engine.SaveX();
  savey = engine.SaveY();
  if (changed) Modify(true);
  UpdateAllViews();
}

void corvoDoc::SaveBuffer() {
  engine.SaveBuffer();
  savex = engine.SaveX();
  savey = engine.SaveY();
}

void corvoDoc::SaveTemp() {
  engine.SaveTemp();
}

void corvoDoc::RestoreBuffer() {
  if (!engine.RestoreBuffer()) return;
  Rebind();
  if (corvoView* view = View()) view->ShowAtNaturalSize(engine.Width(), engine.Height());
  Modify(true);
}

void corvoDoc::PunchPalette(const picture::Palette& palette) {
  ShowPaletteStrip(palette);
  Edited(engine.PunchPalette(palette));
}

void corvoDoc::Arm(int tool) {
  cursel = tool;
  m_cursel = wxCursor(CursorOf(tool));
}

bool corvoDoc::OnNewDocument() {
  if (!wxDocument::OnNewDocument()) return false;
  engine.NewPicture(kNewWidth, kNewHeight);
  fileOnDisk_.clear();
  ShowAtNaturalSize();
  return true;
}

bool corvoDoc::OnOpenDocument(const wxString& path) {
  INotifier& notifier = wxGetApp().Notifier();
  const picture::FaxFileCheck check = picture::CheckFaxFile(PathFromWx(path));
  if (check == picture::FaxFileCheck::Missing) return false;
  if (!wxDocument::OnOpenDocument(path)) return false;
  DocPath = path;
  wxDocManager* manager = GetDocumentManager();
  if (check == picture::FaxFileCheck::TooShort) {
    ForgetRecentFile(manager, path);
    notifier.Message("Invalid Fax File");
    return false;
  }
  // A small file may claim a huge picture; the loader would allocate and
  // fill all of it before finding the file short. A file cut short would
  // show a picture partly made up.
  switch (picture::JudgePictureFile(PathFromWx(path))) {
    case picture::PictureHeaderVerdict::Loadable:
      break;
    case picture::PictureHeaderVerdict::Empty:
      ForgetRecentFile(manager, path);
      notifier.Message("Warning - empty Weather Fax image");
      return false;
    case picture::PictureHeaderVerdict::TooLarge:
    case picture::PictureHeaderVerdict::Truncated:
      ForgetRecentFile(manager, path);
      notifier.Message("Unable to load file");
      return false;
  }
  wxImage picture;
  {
    // The loader's own complaints would open boxes of their own.
    wxLogNull quiet;
    picture.LoadFile(path, wxBITMAP_TYPE_ANY);
  }
  switch (picture::JudgeLoadedPicture(picture.IsOk() ? picture.GetHeight() : 0, picture.IsOk())) {
    case picture::LoadedPicture::Empty:
      ForgetRecentFile(manager, path);
      notifier.Message("Warning - empty Weather Fax image");
      return false;
    case picture::LoadedPicture::Invalid:
      ForgetRecentFile(manager, path);
      notifier.Message("Unable to load file");
      return false;
    case picture::LoadedPicture::Usable:
      break;
  }
  engine.Open(ToRgbPicture(picture));
  fileOnDisk_ = path;
  // Only a picture that loaded is worth offering again at the next start.
  if (manager && HistoryIndex(manager, path) < 0) manager->AddFileToHistory(path);
  ShowAtNaturalSize();
  return true;
}

bool corvoDoc::OnSaveDocument(const wxString& path) {
  const std::string file = PathFromWx(path);
  const std::vector<char> bytes = EncodedPicture(m_hDIB, wxBITMAP_TYPE_PCX);
  std::string reason = "the picture cannot be encoded";
  if (!bytes.empty()) {
    const FileWriteResult written = WriteWholeFile(file, bytes.data(), bytes.size());
    if (written.ok) {
      fileOnDisk_ = path;
      SetDocumentSaved(true);
      Modify(false);
      return true;
    }
    reason = written.reason;
  }
  wxGetApp().Notifier().Message("Could not save the picture " + file + ": " + reason);
  return false;
}

bool corvoDoc::Save() {
  if (GetFilename().empty() || !GetDocumentSaved()) return SaveAs();
  return OnSaveDocument(GetFilename());
}

bool corvoDoc::OnSaveModified() {
  if (!IsModified()) return true;
  if (ClosingUnattended()) return true;
  const std::string question =
      "Do you want to save changes to " + PathFromWx(GetUserReadableName()) + "?";
  switch (PictureQuestions().Ask(question, PathFromWx(wxTheApp->GetAppDisplayName()))) {
    case Answer::Yes:
      return Save();
    case Answer::No:
      Modify(false);
      return true;
    case Answer::Cancel:
      break;
  }
  return false;
}

bool corvoDoc::IsModified() const {
  return wxDocument::IsModified();
}

void corvoDoc::Modify(bool modified) {
  wxDocument::Modify(modified);
  UpdateAllViews();
}

void corvoDoc::OnUndo(wxCommandEvent&) {
  RestoreBuffer();
  UpdateAllViews();
}

void corvoDoc::OnUpdateUndo(wxUpdateUIEvent& event) {
  event.Enable(engine.BufferSaved());
}

void corvoDoc::OnPictureEnhancecontrast(wxCommandEvent&) {
  const bool changed = engine.CleanUp();
  ShowPaletteStrip(engine.RgbPalette());
  Edited(changed);
}

void corvoDoc::OnPictureHisteq(wxCommandEvent&) {
  Edited(engine.Histeq());
}

void corvoDoc::OnPictureCyclecolour(wxCommandEvent&) {
  engine.BeginColourScheme();
  ShowPaletteEditor(*this);
}

CSeed* corvoDoc::ActivateSeed() {
  if (sdlg == nullptr) sdlg = MakePaletteEditor(*this);
  return sdlg;
}

void corvoDoc::OnPictureLeftmargindefine(wxCommandEvent&) {
  Arm(cursel == 1 ? 0 : 1);
}

void corvoDoc::OnPictureCustomzoom(wxCommandEvent&) {
  Arm(2);
}

void corvoDoc::OnPictureTrimend(wxCommandEvent&) {
  Arm(3);
}

// Only the file this picture came from or was saved to is removed: a new
// picture's name ("unnamed1") may well be some other file in the folder.
void corvoDoc::OnFaxDelete(wxCommandEvent&) {
  if (PictureQuestions().Ask("Confirm Delete?", "Confirm") != Answer::Yes) return;
  if (!fileOnDisk_.empty()) {
    const std::string file = PathFromWx(fileOnDisk_);
    if (std::remove(file.c_str()) != 0)
      wxGetApp().Notifier().Message("Could not delete " + file + ": " + std::strerror(errno));
  }
  // Nothing of the deleted file is left to save.
  Modify(false);
  if (wxDocManager* manager = GetDocumentManager())
    wxQueueEvent(manager, new wxCommandEvent(wxEVT_MENU, wxID_CLOSE));
}

// The document must not delete itself inside its own handler, so the close
// goes to the document manager, which closes the active document.
void corvoDoc::OnClose(wxCommandEvent&) {
  if (wxDocManager* manager = GetDocumentManager())
    wxQueueEvent(manager, new wxCommandEvent(wxEVT_MENU, wxID_CLOSE));
}

// Photo (wide, grey scale) and chart (narrow, contrast-stretched) reception
// take effect from the next block the line decoder handles.
void corvoDoc::OnPictureWideband(wxCommandEvent&) {
  ChooseBandwidth(kPhoto);
}
void corvoDoc::OnUpdatePictureWideband(wxUpdateUIEvent& event) {
  ShowBandwidth(event, kPhoto);
}
void corvoDoc::OnPictureNarrowband(wxCommandEvent&) {
  ChooseBandwidth(kChart);
}
void corvoDoc::OnUpdatePictureNarrowband(wxUpdateUIEvent& event) {
  ShowBandwidth(event, kChart);
}

void corvoDoc::OnConfigurationSetdefaultdirectory(wxCommandEvent&) {
  IPictureQuestions& questions = PictureQuestions();
  std::string folder;
  for (;;) {
    folder = questions.ChooseFolder("Please select folder");
    if (folder.empty()) return;
    if (questions.Ask("Confirm ? " + folder, "Confirm Working Directory") == Answer::Yes) break;
  }
  folder += "/";
  corvoApp& app = wxGetApp();
  app.DefDir = PathToWx(folder);
  if (wxDocManager* manager = GetDocumentManager()) manager->SetLastDirectory(app.DefDir);
  if (app.config) app.config->Write(keys::DefaultDirectory, folder);
}

void corvoDoc::OnConfigurationInternalradiooptionsChangeradiotype(wxCommandEvent&) {
  corvoApp& app = wxGetApp();
  ChangeRadioType(app.GetMainFrame(), *app.config, app.Notifier());
}
