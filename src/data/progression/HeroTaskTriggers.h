// When a counted action asks the server to re-evaluate the player's hero tasks: one row per action,
// each trying its (system flag, custom kind, parameter) arguments in order against the hero-task
// filter until one answers true. Every reply handler of such an action goes through After.
#pragma once

#include <cstdint>
#include <functional>

namespace Orvex::Config {

enum class HeroTaskAction {
    PublicChat,          // "CharacterData/PublicChat"
    GreetFriend,         // "Friend/Greet"
    EquipMelt,           // "Equip/AdvancedMelt"
    BlackMarketBuy,      // "BlackMarket/BuyItem"
    MissionReward,       // "Mission/Reward"
    MainFloorReport,     // "CharacterData/Sync"
    FastBattle,          // "CharacterData/FastBattle"
    OfflineReward,       // "CharacterData/Offline", callback form
    OfflineRewardAsync,  // "CharacterData/Offline", awaitable form
    BossFightEnter,      // "BossFight/EnterBossFight"
    BossFightFinish,     // "BossFight/FinishBossFight"
    Trial,               // "Trial/EnterTrial" and "Trial/FinishTrial"
    DuelFinish,          // "PVP/FinishDuel"
    EncounterFinish,     // "PVP/FinishEncounter"
    TreasureMapStep,     // "SearchMap/Process" and "Vitality/Success"
    RaidWin,             // "Raid/Win"
    RaidAssistPush,      // the raid assistance pushed over the socket
};

// What the rows read of the action; each row reads only its own fields.
struct HeroTaskActionFacts {
    std::int32_t HeroLevel = 0;           // the hero's current level (the Upgrade rows)
    bool WonBattleWithoutBoss = false;    // a reported main-floor battle won without a boss
    bool SuccessiveKillAboveTwo = false;  // a reported battle with a successive-kill count > 2
    bool RewardsGiven = false;            // the boss-fight entry reply carries rewards
    std::int32_t BossFightProgress = 0;   // requested (enter) or reported (finish) progress
    std::int32_t TrialCode = 0;           // the player's trial code
    bool Won = false;                     // the duel or encounter was won
    std::int32_t BestRank = 0;            // the player's best duel rank
    bool TreasureMapCleared = false;      // every tile opened, the last kinds included
    std::int32_t RaidMapId = 0;  // the raid's map id as sent (RaidReplyRules::RaidWinParam)
};

class HeroTaskTriggers {
public:
    // The hero-task filter: ConfigsExtensions::ShouldUpdateHeroTask unless a caller gives its own.
    using Filter =
        std::function<bool(std::int64_t system, std::int32_t customType, std::int32_t param)>;

    // Runs `update` once per request the action sends (none, one, or for a finished encounter on a
    // cleared treasure map, two).
    static void After(HeroTaskAction action, const HeroTaskActionFacts& facts,
                      const std::function<void()>& update, const Filter& filter = {});
};

}  // namespace Orvex::Config
