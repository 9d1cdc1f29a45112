#include "data/core/DataLog.h"

#include <cstdio>
#include <string>

namespace Orvex::Data {

// Until the framework log is linked in, error lines go to standard error and plain lines are dropped
// (the client log is off by default).
void DataLog::Log(std::string_view) {}

void DataLog::LogError(std::string_view message) {
  std::string line(message);
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace Orvex::Data
