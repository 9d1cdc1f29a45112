// The client's part in the guild boss fight: the join over socket command 22 (again on every
// connectivity change while entered), the joined fight's data, the boss's hit points and the members
// present; push 23 turned into the running battle's callbacks; the player's damage record sent over
// "/Guild/Report" when the battle ends. One per scene, added after login by name, reset at logout.
// Each callback holds one handler, replaced by its user, never chained. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/modes/JoinedBossFight.h"
#include "framework/FlintSingleton.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"

namespace Orvex::Message {
class GuildRaidMsg;
}  // namespace Orvex::Message

namespace Orvex::Guild {

class GuildRaidManager : public Flint::FlintSingleton<GuildRaidManager>,
                         public Data::JoinedBossFight<Message::GuildRaidMsg> {
public:
    static constexpr std::int32_t kNotOpenText = 10092;

    // What the manager sends through: the socket and REST clients by default.
    struct Transport {
        // Command 22 (ID 0): the reply to `answered`; a call that failed on the socket (not
        // authenticated, not connected, timed out, no body) to `failed`.
        std::function<void(std::function<void(const Message::GuildRaidMsg&)> answered,
                           std::function<void()> failed)>
            Join;
        // Each later change of the socket's connectivity.
        std::function<platform::rx::Observable<bool>()> Connectivity;
        // "/Guild/Report", not awaited.
        std::function<void(std::uint32_t bossId, const Data::GuildFightRecordProto& damage,
                           const DataStructs::DetailPlayerBattleInfo& record,
                           const DataStructs::DetailPlayerBattleInfo& recordVs)>
            Report;
    };
    static Transport SocketTransport();

    std::function<void(const Data::SimpleUserData&)> OnPlayerQuit;
    std::function<void(float hitPoints, const std::string& lastHitter)> OnBossHPChange;
    std::function<void(float damage)> OnReceiveDamage;
    std::function<void()> OnResetBoss;

    GuildRaidManager();
    ~GuildRaidManager() override;
    void OnDestroy() override;

    // Starts joining; nothing while an entry is pending.
    void EnterBattle();
    // The join request, or 10092 and OnJoinFail at once when the guild has no open fight.
    void Join();
    // The join reply: a refused one runs OnJoinFail and keeps the held fight.
    void InitBattle(const Message::GuildRaidMsg& msg);
    // Push 23: a refused push only resets; then hit points, damage, a quitter, a joiner, each
    // handler guarded. A push whose numbers are not finite is dropped (logged).
    void ReceiveMessage(const Message::GuildRaidMsg& msg);
    // The record completed from the joined fight and the player, sent, then ClearAndReset; nothing
    // at all without a joined fight.
    void Report(Data::GuildFightRecordProto data, const DataStructs::DetailPlayerBattleInfo& record,
                const DataStructs::DetailPlayerBattleInfo& recordVs);
    // The entry ended: the connectivity subscription, the flag, the handlers (OnResetBoss stays)
    // and the members present go; the joined fight's data and hit points stay readable.
    void ClearAndReset() override;

    const Message::GuildRaidMsg* JoinedGuildData() const { return _joined.get(); }
    bool IsEntered() const { return _isEntered; }

    Transport Net = SocketTransport();

    // The manager's installer by name, push 23's target and the guild boss battle's binding,
    // joined fight and report.
    static void Install();

private:
    platform::rx::Disposable _networkObserver;
    bool _isEntered = false;
};

}  // namespace Orvex::Guild
