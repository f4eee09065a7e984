/*
 * Shows modal colour and file dialogs and turns every way of closing them other than OK into an
 * empty optional. Loading and saving share one helper and differ only in the style flags they
 * pass.
 */
#include "app/picture/PaletteChoosers.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>

namespace {

const char kMessage[] = "Please select file";
const char kWildcard[] = "Palette files (*.pal) |*.pal|All Files (*.*)|*.*||";

std::optional<wxString> ChooseFile(wxWindow* parent, const wxString& folder, long style) {
  wxFileDialog dialog(parent, kMessage, folder, wxEmptyString, kWildcard, style);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.GetPath();
}

}  // namespace

std::optional<wxColour> DialogPaletteChoosers::ChooseColour(wxWindow* parent) {
  wxColourData data;
  wxColourDialog dialog(parent, &data);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.GetColourData().GetColour();
}

std::optional<wxString> DialogPaletteChoosers::ChoosePaletteToLoad(wxWindow* parent,
                                                                   const wxString& folder) {
  return ChooseFile(parent, folder, wxFD_OPEN);
}

std::optional<wxString> DialogPaletteChoosers::ChoosePaletteToSave(wxWindow* parent,
                                                                   const wxString& folder) {
  // The overwrite question comes from the style flag, so it is put while the dialog is still open
  // and this code needs no check of its own.
  return ChooseFile(parent, folder, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}
