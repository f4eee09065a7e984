#pragma once
// A settings store held in memory: for tests and for the headless decoder.

#include <map>

#include "common/Settings.h"
#include "common/Text.h"

class MemorySettings : public ISettings {
 public:
  std::optional<std::string> Lookup(std::string_view name) const override {
    auto it = values_.find(std::string(name));
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  void Store(std::string_view name, std::string_view value) override {
    values_[std::string(name)] = std::string(value);
  }
  std::size_t size() const { return values_.size(); }

 private:
  std::map<std::string, std::string, CaseInsensitiveLess> values_;
};
