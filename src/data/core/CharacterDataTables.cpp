/*
 * Answers config questions for the character record by reading whichever table is published at the
 * moment of the call. Each built-in answer fetches its table through one helper that throws when
 * nothing is published. Nothing read from a table is kept between calls, and results leave as
 * plain values or freshly built vectors, so a caller holds no reference into a table. One shared
 * slot decides whether callers get these answers or an installed replacement, and it is consulted
 * again on every request for the current implementation.
 */
#include "data/core/CharacterDataTables.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "data/activities/ActivityShopTable.h"
#include "data/core/ItemTable.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/hero/HeroUpgradeTable.h"

namespace Orvex::Data {
namespace {

// The published table; not loaded is an error that names it.
template <class Table>
std::shared_ptr<const Table> Loaded(const char* name) {
    std::shared_ptr<const Table> table = Table::Instance();
    if (!table)
        throw std::logic_error(std::string("character record: the ") + name +
                               " table is not loaded");
    return table;
}

// A value of the supporter's row, read while the table is held.
template <class Read>
std::uint32_t OfSupporter(std::uint32_t id, Read read) {
    // The pointer has to be a named local that lives past the call to read, because read receives
    // the row by reference. The result is converted to a plain number before the table is let go.
    const auto table = Loaded<Config::SupportTable>("supporter (Support)");
    return read(table->GetSupporterConfigById(id));
}

// A function-local static exists from its first use, whatever the initialization order of other
// files. It starts null, which Current takes as the built-in choice, and it is returned by
// reference so that Install can assign to it.
std::shared_ptr<const CharacterDataTables>& Installed() {
    static std::shared_ptr<const CharacterDataTables> tables;
    return tables;
}

}  // namespace

std::uint32_t CharacterDataTables::SupporterQuality(std::uint32_t supporterId) const {
    return OfSupporter(supporterId, [](const Config::OneSupporter& row) {
        return static_cast<std::uint32_t>(Config::SupportTable::GetQuality(row));
    });
}
std::uint32_t CharacterDataTables::SupporterStartRank(std::uint32_t supporterId) const {
    return OfSupporter(supporterId,
                       [](const Config::OneSupporter& row) { return row.startrank(); });
}
std::uint32_t CharacterDataTables::SupporterStartLv(std::uint32_t supporterId) const {
    return OfSupporter(supporterId, [](const Config::OneSupporter& row) { return row.startlv(); });
}
std::uint32_t CharacterDataTables::SupporterTalentSkill(std::uint32_t supporterId) const {
    return OfSupporter(supporterId,
                       [](const Config::OneSupporter& row) { return row.skill().talentskill(); });
}
std::uint32_t CharacterDataTables::GetNeededExpByRank(std::uint32_t quality,
                                                      std::uint32_t rank) const {
    // The temporary shared pointer lives until the end of the full expression, so the table stays
    // held through the call. That is enough here because the answer is a number returned by value.
    return Loaded<Config::SupportUpgradeTable>("supporter upgrade (SupportUpgrade)")
        ->GetNeededExpByRank(quality, rank);
}
std::uint32_t CharacterDataTables::GetRankByTotalExp(std::uint32_t quality,
                                                     std::uint32_t exp) const {
    return Loaded<Config::SupportUpgradeTable>("supporter upgrade (SupportUpgrade)")
        ->GetRankByTotalExp(quality, exp);
}
std::uint32_t CharacterDataTables::GetMaxExp(std::uint32_t quality, std::uint32_t level,
                                             std::uint32_t supporterId,
                                             const ICharacterData& character) const {
    return Loaded<Config::SupportUpgradeTable>("supporter upgrade (SupportUpgrade)")
        ->GetMaxExp(quality, level, supporterId, character);
}
std::uint32_t CharacterDataTables::ArtifactAddBuffLevel(std::uint32_t artifactId) const {
    const auto table = Loaded<Config::ArtifactTable>("artifact (Artifact)");
    return table->GetOneArtifactConfig(artifactId).addbufflevel();
}
std::vector<std::uint32_t> CharacterDataTables::GetGemsIdBeyondLevel(std::uint32_t level) const {
    return Loaded<Config::GemTable>("gem (Gem)")->GetGemsIdBeyondLevel(level);
}
std::vector<std::uint32_t> CharacterDataTables::GetItemIdsOfType(std::uint32_t type) const {
    // The row pointers are used after the call that returned them, so the table is kept in a local
    // through the whole loop. The ids keep the order in which the table lists its rows.
    const auto table = Loaded<Config::ItemTable>("item (Item)");
    std::vector<std::uint32_t> ids;
    for (const Config::OneItem* row : table->GetAllItemsOfType(type))
        ids.push_back(table->GetId(*row));
    return ids;
}
std::uint32_t CharacterDataTables::GetHeroRankByTotalExp(std::uint32_t level, double exp) const {
    return Loaded<Config::HeroUpgradeTable>("hero level (HeroUpgrade)")
        ->GetRankByTotalExp(level, exp);
}
std::uint32_t CharacterDataTables::GetHeroMaxRank(std::uint32_t level) const {
    return Loaded<Config::HeroUpgradeTable>("hero level (HeroUpgrade)")->GetMaxRank(level);
}
std::optional<CharacterDataTables::ShopTurn> CharacterDataTables::GetActivityShopFirstTurn(
    std::uint32_t type) const {
    const auto table = Loaded<Config::ActivityShopTable>("activity shop (ActivityShop)");
    const Config::OneActivityShop* shop = table->GetBigActivityConfig(type);
    // This test must precede turns(0), which is out of range on an empty list. A null row is
    // caught first, before turns() is called on it.
    if (shop == nullptr || shop->turns().empty())
        return std::nullopt;
    // First means first in config order, not the lowest number: a row whose turns are numbered 3
    // and 1 answers with turn 3.
    ShopTurn first{shop->turns(0).turn(), {}};
    for (const Config::ActivityShopGood& good : shop->turns(0).goods())
        first.Goods.push_back(good.id());
    return first;
}

const CharacterDataTables& CharacterDataTables::Current() {
    static const CharacterDataTables builtIn;
    // The returned reference does not own anything. It holds good until the next Install, which
    // may release the last owner of a replaced implementation, while the built-in object lasts
    // until the program ends.
    const auto& installed = Installed();
    return installed ? *installed : builtIn;
}

void CharacterDataTables::Install(std::shared_ptr<const CharacterDataTables> tables) {
    Installed() = std::move(tables);
}

}  // namespace Orvex::Data
