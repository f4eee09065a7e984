#include "app/picture/corvoDoc.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include <vector>

#include "app/Ids.h"
#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/picture/FaxFileCheck.h"
#include "app/picture/corvoView.h"
#include "app/radio/RadioSetupRun.h"
#include "common/FileWrite.h"
#include "reception/CReception.h"

wxIMPLEMENT_DYNAMIC_CLASS(corvoDoc, wxDocument);

// clang-format off
wxBEGIN_EVENT_TABLE(corvoDoc, wxDocument)
  EVT_MENU(ID_CLOSE, corvoDoc::OnClose)
  EVT_MENU(ID_WIDE, corvoDoc::OnPictureWideband)
  EVT_UPDATE_UI(ID_WIDE, corvoDoc::OnUpdatePictureWideband)
  EVT_MENU(ID_NARROW, corvoDoc::OnPictureNarrowband)
  EVT_UPDATE_UI(ID_NARROW, corvoDoc::OnUpdatePictureNarrowband)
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

}  // namespace

corvoDoc::corvoDoc() : m_cursel(wxCURSOR_HAND) {}

corvoView* corvoDoc::View() const {
  return dynamic_cast<corvoView*>(GetFirstView());
}

void corvoDoc::ShowAtNaturalSize() {
  savex = m_hDIB.GetWidth();
  savey = m_hDIB.GetHeight();
  if (corvoView* view = View()) view->ShowAtNaturalSize(savex, savey);
  UpdateAllViews();
}

bool corvoDoc::OnNewDocument() {
  if (!wxDocument::OnNewDocument()) return false;
  m_hDIB = wxImage(kNewWidth, kNewHeight, true);
  ShowAtNaturalSize();
  return true;
}

bool corvoDoc::OnOpenDocument(const wxString& path) {
  INotifier& notifier = wxGetApp().Notifier();
  const FaxFileCheck check = CheckFaxFile(PathFromWx(path));
  if (check == FaxFileCheck::Missing) return false;
  if (!wxDocument::OnOpenDocument(path)) return false;
  DocPath = path;
  wxDocManager* manager = GetDocumentManager();
  if (check == FaxFileCheck::TooShort) {
    ForgetRecentFile(manager, path);
    notifier.Message("Invalid Fax File");
    return false;
  }
  wxImage picture;
  {
    // The loader's own complaints would open boxes of their own.
    wxLogNull quiet;
    picture.LoadFile(path, wxBITMAP_TYPE_ANY);
  }
  switch (JudgeLoadedPicture(picture.IsOk() ? picture.GetHeight() : 0, picture.IsOk())) {
    case LoadedPicture::Empty:
      ForgetRecentFile(manager, path);
      notifier.Message("Warning - empty Weather Fax image");
      return false;
    case LoadedPicture::Invalid:
      ForgetRecentFile(manager, path);
      notifier.Message("Unable to load file");
      m_hDIB.Destroy();
      return false;
    case LoadedPicture::Usable:
      break;
  }
  // The picture is kept as plain RGB; transparency means nothing on a fax.
  if (picture.HasAlpha()) picture.ClearAlpha();
  if (picture.HasMask()) picture.SetMask(false);
  m_hDIB = picture;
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
      Modify(false);
      return true;
    }
    reason = written.reason;
  }
  wxGetApp().Notifier().Message("Could not save the picture " + file + ": " + reason);
  return false;
}

bool corvoDoc::IsModified() const {
  return wxDocument::IsModified();
}

void corvoDoc::Modify(bool modified) {
  wxDocument::Modify(modified);
  UpdateAllViews();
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

void corvoDoc::OnConfigurationInternalradiooptionsChangeradiotype(wxCommandEvent&) {
  corvoApp& app = wxGetApp();
  ChangeRadioType(app.GetMainFrame(), *app.config, app.Notifier());
}
