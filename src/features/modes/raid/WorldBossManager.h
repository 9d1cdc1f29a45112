// The client's part in one world boss fight: the join reply, the boss's hit points as pushes move
// them, the other fighters present; the receiver of pushes 210 to 212 (after the broker) and the
// reporter of the player's damage record. One per scene, added after login by name, reset at logout.
// Each callback holds one handler, set by the battle it started. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "data/modes/JoinedBossFight.h"
#include "framework/FlintSingleton.h"
#include "platform/engine/Task.h"

namespace Orvex::Message {
class WorldBossMsg;
}  // namespace Orvex::Message

namespace Orvex::Raid {

class WorldBossManager : public Flint::FlintSingleton<WorldBossManager>,
                         public Data::JoinedBossFight<Message::WorldBossMsg> {
public:
    using Reply = std::shared_ptr<const Message::WorldBossMsg>;

    std::function<void(std::uint32_t playerId)> OnPlayerQuit;
    std::function<void(float hitPoints)> OnReceiveDamage;

    WorldBossManager();
    ~WorldBossManager() override;

    // A successful join reply: the fight held, then its battle started with that loadout.
    void Join(std::uint32_t battleCfgId, const Message::WorldBossMsg& msg);
    // A push of 210 to 212: damage, quitters, then a joiner. A refused push, a damage that is no
    // finite number and the player's own join change nothing (the last two logged).
    void ReceiveMessage(const Message::WorldBossMsg& msg);
    // The record completed from the joined fight and the player, sent with "FinishWorldBoss"; the
    // result with the joined boss id, the manager cleared. Null at once without a joined fight; a
    // failed request ends the task with its error and clears nothing.
    platform::Task<Reply> Report(Data::GuildFightRecordProto data,
                                 DataStructs::DetailPlayerBattleInfo record,
                                 DataStructs::DetailPlayerBattleInfo recordVs);
    // The handlers dropped and the fighters forgotten; the joined fight's data stays readable.
    void ClearAndReset() override;

    const Message::WorldBossMsg* JoinedData() const { return _joined.get(); }

    // The manager's installer by name, the world-boss pushes' target, and the world-boss battle's
    // binding, joined fight and report.
    static void Install();

private:
    float _bossMaxHp = 0;
};

}  // namespace Orvex::Raid
