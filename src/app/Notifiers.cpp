#include "app/Notifiers.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "app/WxText.h"

void MessageBoxNotifier::Message(const std::string& text) {
  wxMessageBox(ToWx(text), "Message", wxOK, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
}
