#pragma once
// A fax picture document: the picture engine's document (picture, undo copy,
// grey map, palette) and the commands that need no mouse. The pixels live in
// the engine; `m_hDIB` is a toolkit image borrowing them for drawing and
// file writing, re-made whenever the engine's buffer may have moved.

#include <wx/cursor.h>
#include <wx/docview.h>
#include <wx/image.h>
#include <wx/weakref.h>

#include <string>

#include "app/picture/CSeed.h"
#include "picture/PictureDocument.h"

class corvoView;

class corvoDoc : public wxDocument {
 public:
  corvoDoc();
  ~corvoDoc() override;

  // Writes the picture as PCX, whatever the file's extension, through a
  // temporary file renamed over the old one; a failure is reported.
  bool OnSaveDocument(const wxString& path) override;
  // Reads a picture file (any format the image loader recognises by content).
  bool OnOpenDocument(const wxString& path) override;
  // A black 1280 x 2400 picture.
  bool OnNewDocument() override;
  bool IsModified() const override;
  void Modify(bool modified) override;
  // Save always writes, modified or not: what is on screen is what the user
  // means to keep.
  bool Save() override;
  // Closing an edited picture asks, except when the receiver is quitting on
  // a signal or runs unattended: nobody is there to answer.
  bool OnSaveModified() override;

  // --- the engine's operations, for the view and the palette editor ------
  picture::PictureDocument& Engine() { return engine; }
  const picture::PictureDocument& Engine() const { return engine; }
  void SaveBuffer();
  void SaveTemp();
  void RestoreBuffer();
  // Recolours the picture through `palette` from the grey map and shows the
  // palette in the toolbox's strip.
  void PunchPalette(const picture::Palette& palette);
  // After an engine edit: when `changed`, the image is re-made over the new
  // pixels, the document is marked modified and the views repaint.
  void Edited(bool changed);
  // Changes whenever the pixels change (drawing caches key on it).
  unsigned long PixelVersion() const { return pixelVersion_; }
  // Arms a mouse tool (0 none) with its cursor.
  void Arm(int tool);
  // The palette editor of this document, made on first use.
  CSeed* ActivateSeed();
  // The file this document was opened from or last saved to; empty for a
  // new picture never saved.
  const wxString& FileOnDisk() const { return fileOnDisk_; }

  wxImage m_hDIB;
  int savex = 0;
  int savey = 0;
  int cursel = 0;
  wxCursor m_cursel;
  wxString DocPath;  // the file the picture came from
  // Let go by itself should the editor go first (its parent, the main
  // frame, destroys it at exit).
  wxWeakRef<CSeed> sdlg;

 private:
  corvoView* View() const;
  void Rebind();
  void ShowAtNaturalSize();
  void OnUndo(wxCommandEvent& event);
  void OnUpdateUndo(wxUpdateUIEvent& event);
  void OnPictureEnhancecontrast(wxCommandEvent& event);
  void OnPictureHisteq(wxCommandEvent& event);
  void OnPictureCyclecolour(wxCommandEvent& event);
  void OnPictureLeftmargindefine(wxCommandEvent& event);
  void OnPictureCustomzoom(wxCommandEvent& event);
  void OnPictureTrimend(wxCommandEvent& event);
  void OnFaxDelete(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnPictureWideband(wxCommandEvent& event);
  void OnUpdatePictureWideband(wxUpdateUIEvent& event);
  void OnPictureNarrowband(wxCommandEvent& event);
  void OnUpdatePictureNarrowband(wxUpdateUIEvent& event);
  void OnConfigurationSetdefaultdirectory(wxCommandEvent& event);
  void OnConfigurationInternalradiooptionsChangeradiotype(wxCommandEvent& event);

  picture::PictureDocument engine;
  unsigned long pixelVersion_ = 0;
  wxString fileOnDisk_;

  wxDECLARE_DYNAMIC_CLASS(corvoDoc);
  wxDECLARE_EVENT_TABLE();
};

// True when a close must not ask about unsaved edits: the receiver is
// quitting on a signal, or runs a timetable or continuous recording.
bool ClosingUnattended();
