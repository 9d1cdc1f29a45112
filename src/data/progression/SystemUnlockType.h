// The 64-bit flag set of the game systems: the flag of system-unlock id n is bit n.
#pragma once

#include <cstdint>
#include <string>

namespace Orvex::Config {

enum class SystemUnlockType : std::int64_t {
    Default = 0,
    MainCastle = 1LL << 1,
    Library = 1LL << 2,
    Vault = 1LL << 3,
    Tavern = 1LL << 4,
    Smithy = 1LL << 5,
    BlackMarket = 1LL << 6,
    Shop = 1LL << 7,
    MonsterFestival = 1LL << 8,
    Trial = 1LL << 9,
    Duel = 1LL << 10,
    Encounter = 1LL << 11,
    Bless = 1LL << 12,
    Raid = 1LL << 14,
    Rune = 1LL << 15,
    BattleConfig = 1LL << 16,
    Guild = 1LL << 17,
    SmartOnHook = 1LL << 18,
    Draw = 1LL << 19,
    BlessChest = 1LL << 20,
    DailyTask = 1LL << 21,
    Vitality = 1LL << 22,
    Tower = 1LL << 23,
    GodWord = 1LL << 24,
    FakeThirdHero = 1LL << 25,
    ThirdHero = 1LL << 26,
    FirstAssist = 1LL << 27,
    SecondAssist = 1LL << 28,
    ThirdAssist = 1LL << 29,
    FourthAssist = 1LL << 30,
    Ulmarch = 1LL << 31,
    SevenCarnival = 1LL << 32,
    OnlineGift = 1LL << 33,
    SmartOnHookBtn = 1LL << 34,
    Search = 1LL << 35,
    MainMenu = 1LL << 36,
    Activity = 1LL << 37,
    SupporterArtifact = 1LL << 38,
    GuildBoss = 1LL << 39,
    FloorTimeRank = 1LL << 40,
    SpeedUp = 1LL << 41,
    Secretary = 1LL << 42,
    LimitGift = 1LL << 43,
    FastBattle = 1LL << 44,
    FloorHelp = 1LL << 45,
    DailyGift = 1LL << 46,
    ChineseValentine = 1LL << 47,
};

// The member name of a flag, or its decimal value when no single member has it.
std::string ToString(SystemUnlockType type);
// The description of the first unlock condition of `type` on the published system-unlock and
// unlock-condition tables; empty when it has none or a table is not loaded. Throws what the
// tables' look-ups throw.
std::string FirstUnlockDescription(SystemUnlockType type);

}  // namespace Orvex::Config
