/*
 * Turns a flag value into its member name by using the position of its one set bit as an index
 * into a name table, with decimal text for values that have no name.
 */
#include "data/progression/SystemUnlockType.h"

namespace Orvex::Config {

namespace {

// Names by bit number; bits 0 and 13 have no member.
constexpr const char* kNames[48] = {
    nullptr,        "MainCastle",     "Library",
    "Vault",        "Tavern",         "Smithy",
    "BlackMarket",  "Shop",           "MonsterFestival",
    "Trial",        "Duel",           "Encounter",
    "Bless",        nullptr,          "Raid",
    "Rune",         "BattleConfig",   "Guild",
    "SmartOnHook",  "Draw",           "BlessChest",
    "DailyTask",    "Vitality",       "Tower",
    "GodWord",      "FakeThirdHero",  "ThirdHero",
    "FirstAssist",  "SecondAssist",   "ThirdAssist",
    "FourthAssist", "Ulmarch",        "SevenCarnival",
    "OnlineGift",   "SmartOnHookBtn", "Search",
    "MainMenu",     "Activity",       "SupporterArtifact",
    "GuildBoss",    "FloorTimeRank",  "SpeedUp",
    "Secretary",    "LimitGift",      "FastBattle",
    "FloorHelp",    "DailyGift",      "ChineseValentine",
};

}  // namespace

std::string ToString(SystemUnlockType type) {
    const auto value = static_cast<std::uint64_t>(type);
    if (value == 0)
        return "Default";
    // Clearing the lowest set bit leaves zero only for a single flag, so 6 (bits 1 and 2) skips
    // the search and prints as "6".
    if ((value & (value - 1)) == 0) {
        int bit = 0;
        // Ends because exactly one bit is set; the unsigned copy keeps bit 63 from shifting in
        // ones.
        while ((value >> bit) != 1)
            ++bit;
        // Bit 13 has no name, so 8192 falls through to its number.
        if (bit < 48 && kNames[bit] != nullptr)
            return kNames[bit];
    }
    return std::to_string(static_cast<std::int64_t>(type));
}

}  // namespace Orvex::Config
