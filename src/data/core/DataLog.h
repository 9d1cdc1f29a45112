// The data layers' log lines: one place that forwards to the client log, so the tables, readers and
// the bundle cache log under one category.
#pragma once

#include <string_view>

namespace Orvex::Data {

class DataLog {
 public:
  static void Log(std::string_view message);
  static void LogError(std::string_view message);
};

}  // namespace Orvex::Data
