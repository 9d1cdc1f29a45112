#include "data/core/LoadingConfigTable.h"

namespace Orvex::Config {

const std::string& LoadingConfigTable::TipOrNone(const std::string* tip) {
  static const std::string none;
  return tip ? *tip : none;
}

void LoadingConfigTable::Prepare() {
  _cachedSupporterDraws.clear();
  _cachedTips.clear();
  for (const auto& entry : Contents()) {
    for (const SupporterDrawConfig& draw : entry.value().supporter()) _cachedSupporterDraws.push_back(&draw);
    for (const std::string& tip : entry.value().tips()) _cachedTips.push_back(&tip);
  }
}

}  // namespace Orvex::Config
