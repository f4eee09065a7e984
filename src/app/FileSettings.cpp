#include "app/FileSettings.h"

#include <wx/fileconf.h>

#include <map>

#include "app/WxText.h"

namespace {

// Handles are opened and used on the GUI thread only.
std::map<std::string, std::weak_ptr<wxFileConfig>>& OpenStores() {
  static std::map<std::string, std::weak_ptr<wxFileConfig>> stores;
  return stores;
}

std::shared_ptr<wxFileConfig> OpenShared(const std::string& storeName) {
  auto& stores = OpenStores();
  if (auto existing = stores[storeName].lock()) return existing;
  auto config = std::make_shared<wxFileConfig>(ToWx(storeName), wxString(), wxString(), wxString(),
                                               wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE,
                                               wxConvISO8859_1);
  // Values are paths and free text; a '$' in them is not a variable.
  config->SetExpandEnvVars(false);
  stores[storeName] = config;
  return config;
}

}  // namespace

FileSettings::FileSettings(const std::string& storeName, Access access)
    : storeName_(storeName), access_(access), config_(OpenShared(storeName)) {}

std::optional<std::string> FileSettings::Lookup(std::string_view name) const {
  wxString value;
  if (!config_->Read(ToWx(name), &value)) return std::nullopt;
  return FromWx(value);
}

void FileSettings::Store(std::string_view name, std::string_view value) {
  if (access_ == Access::ReadOnly) return;
  config_->Write(ToWx(name), ToWx(value));
  config_->Flush();
}
