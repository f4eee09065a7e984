#pragma once
// A fax picture document: the picture as a 24-bit RGB image.

#include <wx/cursor.h>
#include <wx/docview.h>
#include <wx/image.h>

class corvoView;

class corvoDoc : public wxDocument {
 public:
  corvoDoc();

  // Writes the picture as PCX, whatever the file's extension.
  bool OnSaveDocument(const wxString& path) override;
  // Reads a picture file (any format the image loader recognises by content).
  bool OnOpenDocument(const wxString& path) override;
  // A black 1280 x 2400 picture.
  bool OnNewDocument() override;
  bool IsModified() const override;
  void Modify(bool modified) override;

  wxImage m_hDIB;
  int savex = 0;
  int savey = 0;
  int cursel = 0;
  wxCursor m_cursel;
  wxString DocPath;  // the file the picture came from

 private:
  corvoView* View() const;
  void ShowAtNaturalSize();
  void OnClose(wxCommandEvent& event);
  void OnPictureWideband(wxCommandEvent& event);
  void OnUpdatePictureWideband(wxUpdateUIEvent& event);
  void OnPictureNarrowband(wxCommandEvent& event);
  void OnUpdatePictureNarrowband(wxUpdateUIEvent& event);
  void OnConfigurationInternalradiooptionsChangeradiotype(wxCommandEvent& event);

  wxDECLARE_DYNAMIC_CLASS(corvoDoc);
  wxDECLARE_EVENT_TABLE();
};
