#include "data/core/CharacterDataTables.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Orvex::Data {
namespace {

[[noreturn]] void Missing(const char* table) {
  throw std::logic_error(std::string("character record: the ") + table + " table is not in this build");
}

std::shared_ptr<const CharacterDataTables>& Installed() {
  static std::shared_ptr<const CharacterDataTables> tables;
  return tables;
}

}  // namespace

std::uint32_t CharacterDataTables::SupporterQuality(std::uint32_t) const { Missing("supporter (Support)"); }
std::uint32_t CharacterDataTables::SupporterStartRank(std::uint32_t) const { Missing("supporter (Support)"); }
std::uint32_t CharacterDataTables::SupporterStartLv(std::uint32_t) const { Missing("supporter (Support)"); }
std::uint32_t CharacterDataTables::SupporterTalentSkill(std::uint32_t) const { Missing("supporter (Support)"); }
std::uint32_t CharacterDataTables::GetNeededExpByRank(std::uint32_t, std::uint32_t) const {
  Missing("supporter upgrade (SupportUpgrade)");
}
std::uint32_t CharacterDataTables::GetRankByTotalExp(std::uint32_t, std::uint32_t) const {
  Missing("supporter upgrade (SupportUpgrade)");
}
std::uint32_t CharacterDataTables::GetMaxExp(std::uint32_t, std::uint32_t, std::uint32_t, const ICharacterData&) const {
  Missing("supporter upgrade (SupportUpgrade)");
}
std::uint32_t CharacterDataTables::ArtifactAddBuffLevel(std::uint32_t) const { Missing("artifact (Artifact)"); }
std::vector<std::uint32_t> CharacterDataTables::GetGemsIdBeyondLevel(std::uint32_t) const { Missing("gem (Gem)"); }
std::vector<std::uint32_t> CharacterDataTables::GetItemIdsOfType(std::uint32_t) const { Missing("item (Item)"); }
std::uint32_t CharacterDataTables::GetHeroRankByTotalExp(std::uint32_t, double) const {
  Missing("hero upgrade (HeroUpgrade)");
}
std::uint32_t CharacterDataTables::GetHeroMaxRank(std::uint32_t) const { Missing("hero upgrade (HeroUpgrade)"); }
std::optional<CharacterDataTables::ShopTurn> CharacterDataTables::GetActivityShopFirstTurn(std::uint32_t) const {
  Missing("activity shop (ActivityShop)");
}

const CharacterDataTables& CharacterDataTables::Current() {
  static const CharacterDataTables builtIn;
  const auto& installed = Installed();
  return installed ? *installed : builtIn;
}

void CharacterDataTables::Install(std::shared_ptr<const CharacterDataTables> tables) { Installed() = std::move(tables); }

}  // namespace Orvex::Data
