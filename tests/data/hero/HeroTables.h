// Test helper: publishes a table of this folder from the JSON form of its rows, through the same
// read hook and load path the client uses, and unpublishes it when the test ends.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/config_pipeline/ConfigReader.h"
#include "data/core/SchemaCodec.h"

namespace Orvex::Config {

class HeroTables : public ::testing::Test {
 protected:
  void TearDown() override {
    for (auto& undo : undo_) undo();
    ConfigReader::ResetForTests();
  }

  // Loads table T from rows given as JSON and answers the published table; an error of Prepare
  // propagates.
  template <class T>
  std::shared_ptr<const T> Load(const std::string& json) {
    typename T::Message rows;
    Data::SchemaCodec::MergeJson(json, &rows);
    const std::string bytes = rows.SerializeAsString();
    ConfigReader::SetReadFunc([bytes](const std::string& name) -> std::optional<std::string> {
      if (name == T::TableName()) return bytes;
      return std::nullopt;
    });
    undo_.push_back([] {
      if (auto t = T::Instance()) t->SetTranslationFunc({});
      T::Dispose();
    });
    T::Dispose();
    T::ReloadConfigStatic();
    return T::Instance();
  }

  std::vector<std::function<void()>> undo_;
};

// Matches a call that throws an error whose message is exactly `message`.
inline auto Fails(const std::string& message) {
  return ::testing::ThrowsMessage<std::exception>(::testing::StrEq(message));
}

}  // namespace Orvex::Config
