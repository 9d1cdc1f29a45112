/*
 * Gathers the parts and buffs of each god-word level once, so that later queries are plain
 * look-ups. Prepare fills two maps keyed by the address of the config row, and the other methods
 * find a row by that address. A copy of a row is therefore unknown here; callers must pass the
 * reference this table gave out.
 */
#include "data/gear/GodWordsTable.h"

#include <stdexcept>
#include <string>

#include "data/gear/WordsTable.h"

namespace Orvex::Config {

void GodWordsTable::Prepare() {
    suits_.clear();
    levels_.clear();
    const std::shared_ptr<const WordsTable> words = WordsTable::Instance();
    for (const auto& e : Contents()) {
        PreparedSuit suit;
        suit.id = e.key();
        for (const auto& level : e.value().godwords()) {
            PreparedLevel prepared;
            prepared.id = e.key();
            prepared.compounds = {level.compound1(), level.compound2(), level.compound3(),
                                  level.compound4(), level.compound5(), level.compound6()};
            for (std::uint32_t part : prepared.compounds) {
                // Checked per part, so a table without level rows prepares even when no part table
                // is published.
                if (!words)
                    throw std::logic_error(
                        "god words: the god-word part table (Words) is not loaded");
                const auto& buffs = words->GetEntryConfig(part).buff();
                // Repeats are kept: a part used in two slots contributes its buffs twice.
                prepared.buffs.insert(prepared.buffs.end(), buffs.begin(), buffs.end());
            }
            levels_.insert_or_assign(&level, std::move(prepared));
            // A later row of the same level is not reachable by level, yet it stays in levels_ and
            // still answers by address.
            suit.levels.try_emplace(level.level(), &level);
        }
        suits_.insert_or_assign(&e.value(), std::move(suit));
    }
}

std::uint32_t GodWordsTable::Id(const GodWordSuitConfig& row) const {
    auto it = suits_.find(&row);
    return it == suits_.end() ? 0 : it->second.id;
}

const OneLevelGodWord& GodWordsTable::GetOneLevelGodWord(const GodWordSuitConfig& row,
                                                         std::uint32_t level) const {
    auto suit = suits_.find(&row);
    if (suit != suits_.end()) {
        auto it = suit->second.levels.find(level);
        if (it != suit->second.levels.end())
            return *it->second;
    }
    // Id gives 0 for a row that was not prepared, so the message then names god word 0.
    throw std::runtime_error("Id为" + std::to_string(Id(row)) + "的神语没有第" +
                             std::to_string(level) + "级的配置");
}

const GodWordsTable::PreparedLevel& GodWordsTable::Level(const OneLevelGodWord& level) const {
    auto it = levels_.find(&level);
    // Parts and buffs have no neutral answer for an unknown row, so this throws where Id returns
    // 0.
    if (it == levels_.end())
        throw std::logic_error("god-word level is not a prepared row of this table");
    return it->second;
}

std::uint32_t GodWordsTable::Id(const OneLevelGodWord& level) const {
    auto it = levels_.find(&level);
    return it == levels_.end() ? 0 : it->second.id;
}

const GodWordsTable::Ids& GodWordsTable::GetCompounds(const OneLevelGodWord& level) const {
    return Level(level).compounds;
}

const GodWordsTable::Ids& GodWordsTable::GetBuffs(const OneLevelGodWord& level) const {
    return Level(level).buffs;
}

}  // namespace Orvex::Config
