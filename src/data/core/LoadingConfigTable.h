// The loading screen table: supporter drawings and tips for the map loading screen, flattened at
// preparation into one pool of drawings and one of tips, from which a draw takes one entry with
// equal chances (an entry standing twice is twice as likely), whatever group it came from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Configs/LoadingConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/core/FlintRandom.h"
#include "framework/FlintExtensions.h"

namespace Orvex::Config {

class LoadingConfigTable final : public ConfigSingleton<LoadingConfigTable, LoadingConfig> {
 public:
  ORVEX_CONFIG_TABLE(LoadingConfigTable)

  using SupporterDrawConfig = LoadingEntry::SupporterDrawConfig;

  // One drawing of the pool, drawn with random.Next(n) or with the shared generator; null when the
  // table holds no drawing (the screen then shows none).
  template <Flint::RandomStream R>
  const SupporterDrawConfig* RandomSupporterDraw(R& random) const {
    return Pick(_cachedSupporterDraws, random.Next(static_cast<int>(_cachedSupporterDraws.size())));
  }
  const SupporterDrawConfig* RandomSupporterDraw() const {
    return Pick(_cachedSupporterDraws, Data::FlintRandom::Next(static_cast<std::int32_t>(_cachedSupporterDraws.size())));
  }

  // One tip of the pool, drawn the same way; an empty text when the table holds no tip.
  template <Flint::RandomStream R>
  const std::string& RandomTips(R& random) const {
    return TipOrNone(Pick(_cachedTips, random.Next(static_cast<int>(_cachedTips.size()))));
  }
  const std::string& RandomTips() const {
    return TipOrNone(Pick(_cachedTips, Data::FlintRandom::Next(static_cast<std::int32_t>(_cachedTips.size()))));
  }

  // The pools in draw order: every row's entries in file order.
  const std::vector<const SupporterDrawConfig*>& SupporterDraws() const { return _cachedSupporterDraws; }
  const std::vector<const std::string*>& Tips() const { return _cachedTips; }

  void Prepare() override;

 private:
  // The entry at a drawn position; null for an empty pool, out_of_range for a position outside it.
  template <class T>
  static const T* Pick(const std::vector<const T*>& pool, int position) {
    if (pool.empty()) return nullptr;
    return pool.at(static_cast<std::size_t>(position));
  }
  static const std::string& TipOrNone(const std::string* tip);

  std::vector<const SupporterDrawConfig*> _cachedSupporterDraws;  // every drawing of every row
  std::vector<const std::string*> _cachedTips;                    // every tip of every row
};

}  // namespace Orvex::Config
