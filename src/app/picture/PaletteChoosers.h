#pragma once
// The palette editor's modal choosers. The receiver shows the toolkit's
// colour and file choosers; tests give answers of their own so that no
// dialog ever waits on a display.

#include <wx/colour.h>
#include <wx/string.h>

#include <optional>

class wxWindow;

class IPaletteChoosers {
 public:
  virtual ~IPaletteChoosers() = default;
  // A colour from the colour chooser; nothing when cancelled.
  virtual std::optional<wxColour> ChooseColour(wxWindow* parent) = 0;
  // A ".pal" file to read, the chooser opening in `folder`; nothing when
  // cancelled.
  virtual std::optional<wxString> ChoosePaletteToLoad(wxWindow* parent, const wxString& folder) = 0;
  // A file to write; the chooser asks before an existing file is replaced.
  virtual std::optional<wxString> ChoosePaletteToSave(wxWindow* parent, const wxString& folder) = 0;
};

// The toolkit's choosers.
class DialogPaletteChoosers : public IPaletteChoosers {
 public:
  std::optional<wxColour> ChooseColour(wxWindow* parent) override;
  std::optional<wxString> ChoosePaletteToLoad(wxWindow* parent, const wxString& folder) override;
  std::optional<wxString> ChoosePaletteToSave(wxWindow* parent, const wxString& folder) override;
};
