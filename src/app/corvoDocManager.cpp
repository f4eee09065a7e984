#include "app/corvoDocManager.h"

#include "common/SettingsKeys.h"

wxFileHistory* corvoDocManager::OnCreateFileHistory() {
  return new wxFileHistory(keys::Mru.size());
}

wxDocTemplate* corvoDocManager::FindTemplateForPath(const wxString& path) {
  if (wxDocTemplate* found = wxDocManager::FindTemplateForPath(path)) return found;
  if (GetTemplates().IsEmpty()) return nullptr;
  return static_cast<wxDocTemplate*>(GetTemplates().GetFirst()->GetData());
}
