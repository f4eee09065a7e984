#pragma once
// The receiver's document manager.

#include <wx/docview.h>

class corvoDocManager : public wxDocManager {
 public:
  // The recent-files list holds as many files as the settings keep
  // ("mru1" ... "mru6").
  wxFileHistory* OnCreateFileHistory() override;
  // Pictures are recognised by content, so a file whose extension no
  // template claims opens as a picture instead of being refused.
  wxDocTemplate* FindTemplateForPath(const wxString& path) override;
};
