#pragma once
// The settings stores of the receiver: wxFileConfig files named after the
// store ("NIMBUSRX" -> $HOME/.NIMBUSRX), read and written as bytes.
//
// Every handle opened on the same store name shares one wxFileConfig object:
// two independent objects on one file would each write back their own view
// of it on Flush and silently undo each other's changes.

#include <memory>
#include <string>

#include "common/Settings.h"

class wxFileConfig;

class FileSettings : public ISettings {
 public:
  enum class Access { ReadWrite, ReadOnly };

  FileSettings(const std::string& storeName, Access access);
  FileSettings(const FileSettings&) = delete;
  FileSettings& operator=(const FileSettings&) = delete;

  std::optional<std::string> Lookup(std::string_view name) const override;
  // Writes and flushes at once. A read-only store ("GALEWATCH" belongs to
  // another program) ignores writes.
  void Store(std::string_view name, std::string_view value) override;

  bool IsReadOnly() const { return access_ == Access::ReadOnly; }
  const std::string& StoreName() const { return storeName_; }

 private:
  std::string storeName_;
  Access access_;
  std::shared_ptr<wxFileConfig> config_;
};
