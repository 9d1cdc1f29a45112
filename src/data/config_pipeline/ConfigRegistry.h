// The registry of every config table in one fixed order (by table name), as the login reload walks
// it. Tables enter it by the ORVEX_CONFIG_TABLE mark in their class; the build generates the list.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "data/config_pipeline/ConfigTableEntry.h"

namespace Orvex::Config {

class ConfigRegistry {
 public:
  static const std::vector<ConfigTableEntry>& All();
  static const ConfigTableEntry* Find(std::string_view name);

  template <class T>
  static ConfigTableEntry EntryOf() {
    return ConfigTableEntry{
        &T::TableName(),
        &T::ReloadConfigStatic,
        [] { return std::shared_ptr<const IConfig>(T::Instance()); },
        &T::Dispose,
        [] { return T::Message::descriptor(); },
    };
  }

 private:
  static std::vector<ConfigTableEntry> Collect();  // generated from the marks
};

}  // namespace Orvex::Config
