// Test support for the tower tables: load a table from JSON rows through the config reader, and a
// random source that answers a scripted sequence of draws.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/config_pipeline/ConfigReader.h"
#include "data/core/SchemaCodec.h"
#include "data/idle/RandomSource.h"

namespace Orvex::Config::TowerTest {

// The rows every loaded table reads (by table name); the reader hook serves them.
inline std::map<std::string, std::string>& Rows() {
  static std::map<std::string, std::string> rows;
  return rows;
}

// Publishes Table built from json (its JSON form); the Prepare error, if any, propagates.
template <class Table>
std::shared_ptr<const Table> Load(const std::string& json) {
  Rows()[Table::TableName()] = Data::SchemaCodec::ParseJson<typename Table::Message>(json).SerializeAsString();
  ConfigReader::SetReadFunc([](const std::string& name) -> std::optional<std::string> {
    auto it = Rows().find(name);
    if (it == Rows().end()) return std::nullopt;
    return it->second;
  });
  Table::ReloadConfigStatic();
  return Table::Instance();
}

template <class... Tables>
void DisposeAll() {
  (Tables::Dispose(), ...);
  Rows().clear();
  ConfigReader::ResetForTests();
}

// Answers the scripted draws in order and records the bound of each (Next(max) records max).
class ScriptedRandom final : public Data::RandomSource {
 public:
  explicit ScriptedRandom(std::vector<std::int32_t> draws) : draws_(draws.begin(), draws.end()) {}

  std::int32_t Next(std::int32_t max) override {
    bounds.push_back(max);
    if (draws_.empty()) throw std::logic_error("no scripted draw left");
    const std::int32_t r = draws_.front();
    draws_.pop_front();
    return r;
  }

  std::vector<std::int32_t> bounds;  // the max of every draw, in order

 private:
  std::deque<std::int32_t> draws_;
};

}  // namespace Orvex::Config::TowerTest
