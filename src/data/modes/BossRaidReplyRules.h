// How the client applies the festival boss replies of contract "ActivityRaid" and the world-boss
// pushes. A refused reply changes nothing (the caller shows or logs Message); a reply text or push
// body that does not parse is dropped and logged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/modes/MessageParamWorldBoss.h"

namespace Orvex::Message {
class SingleBossMsg;
class WorldBossMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class IBossRaidStateSink;

class BossRaidReplyRules {
public:
    enum class Operation {
        GetWorldBoss,
        Join,
        BuyWorldBossChance,
        FinishWorldBoss,
        BuySingleBossChance,
        EnterSingleBossFight,
        FinishSingleBoss,
    };
    static constexpr std::uint8_t WorldBossJoin = 210;
    static constexpr std::uint8_t WorldBossQuit = 211;
    static constexpr std::uint8_t WorldBossRebirth = 212;

    // A world-boss reply of operation (GetWorldBoss to FinishWorldBoss); answers Success.
    static bool Apply(Operation operation, const Message::WorldBossMsg& reply,
                      IBossRaidStateSink& sink);
    // A single-boss reply of operation (BuySingleBossChance to FinishSingleBoss) for the festival
    // activityId; answers Success.
    static bool Apply(Operation operation, const Message::SingleBossMsg& reply,
                      std::uint32_t activityId, IBossRaidStateSink& sink);
    // The reply's JSON text: nothing when it does not parse (logged).
    static std::optional<Message::WorldBossMsg> ParseWorldBoss(std::string_view json);
    static std::optional<Message::SingleBossMsg> ParseSingleBoss(std::string_view json);

    // A push of 210 to 212 from its wire body; nothing for another command or a body that does not
    // parse (logged).
    static std::optional<MessageParamWorldBoss> ParsePush(std::uint8_t cmd, std::string_view body);
    // ParsePush, then publishes the push on the default message broker; answers what it published.
    static std::optional<MessageParamWorldBoss> PublishPush(std::uint8_t cmd,
                                                            std::string_view body);
};

// The world-boss manager's copy of one fight: the boss's hit points and the other fighters, from the
// join reply, moved by every successful push.
struct WorldBossFight {
    float MaxHp = 0;
    float Hp = 0;
    std::vector<std::uint32_t> Members;  // player ids, in joining order

    static WorldBossFight FromJoin(const Message::WorldBossMsg& join);
    // Damage x MaxHp off the boss, QuitedUser dropped, JoinedUser added; a refused push changes nothing.
    void Apply(const Message::WorldBossMsg& push);
    // The boss's hit points in the fight after a push's damage: never below 1.
    static float HitPointsAfter(float hitPoints, float damage, float maxHp);
};

}  // namespace Orvex::Data
