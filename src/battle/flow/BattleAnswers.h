// The battle's questions to the feature areas, one hook per kind of fight outcome: the battle asks
// with the outcome and the callbacks it needs to hear back on (Ask), and the one area that answers
// with its own request installs the answer (Answer; installed once by the executable, faked by
// tests). Not a broadcast: a second Answer of the same kind takes the first's place, and Ask says
// whether anyone answered. The battle names no feature. Carried on the client's broker
// (platform::rx::MessageBroker::Default()), so a cleared broker answers nothing. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "platform/rx/Disposable.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::DataStructs {
class DetailPlayerBattleInfo;
}
namespace Orvex::Config {
class OneWorldBoss;
}
namespace Orvex::Message {
class BossFightMsg;
class PlayMethodMsg;
class PVPMsg;
class SingleBossMsg;
class TowerBattleHookMsg;
class WorldBossMsg;
}  // namespace Orvex::Message
namespace platform {
template <class T>
class Task;
}

namespace Orvex::Data {

class GuildFightRecordProto;
struct ActivityRewards;

// An encounter is met ("/PVP/StartEncounter" with the teammate's id, 0 for none, and the battle
// configuration): `accepted` after an accepted reply, `refused` with the server's text.
struct EncounterMet {
    std::uint32_t teammate = 0;
    std::uint32_t battleCfgId = 0;
    std::function<void()> accepted;
    std::function<void(std::string)> refused;
};
// An encounter's fight is over ("/PVP/FinishEncounter"): `accepted` after an accepted reply,
// `refused` after a refused one or none (either may be empty).
struct EncounterFinished {
    bool win = false;
    std::function<void()> accepted;
    std::function<void()> refused;
};
// An activity's challenge is won ("/Activity2/GetChallengeReward" with the activity's index and
// the two records, valid while the message is delivered): `rewarded` hears what an accepted reply
// brought.
struct ActivityChallengeWon {
    std::int32_t index = 0;
    const DataStructs::DetailPlayerBattleInfo* record = nullptr;
    const DataStructs::DetailPlayerBattleInfo* recordVs = nullptr;
    std::function<void(const ActivityRewards& gained)> rewarded;
};
// The tower battle's floors since the last report are done ("/Tower/Sync" with the report and the
// two records, any of which may be null for an absent one; valid while the message is delivered):
// `answered` runs once the reply has been applied, or on a refusal or a transport failure.
struct TowerFloorsDone {
    const Message::TowerBattleHookMsg* report = nullptr;
    const DataStructs::DetailPlayerBattleInfo* record = nullptr;
    const DataStructs::DetailPlayerBattleInfo* recordVs = nullptr;
    std::function<void()> answered;
};
// A guild boss fight's damage is done ("/Guild/Report" for the joined guild fight, nothing without
// one; the records valid while the message is delivered). The result screen does not wait for it.
struct GuildBossFightDone {
    const GuildFightRecordProto* damage = nullptr;
    const DataStructs::DetailPlayerBattleInfo* record = nullptr;
    const DataStructs::DetailPlayerBattleInfo* recordVs = nullptr;
};
// A branch task's fight is won ("/Plot/ReportBranchFinished" for the active task): `answered`
// runs once on any outcome, a refused reply or a transport failure too.
struct BranchTaskWon {
    std::function<void()> answered;
};
// A branch item task's wave is cleared ("/Plot/ReportBranchGetItem"): `accepted` hears the count
// of the reply's last item record (none for a refused reply or one without items).
struct BranchItemFound {
    std::function<void(std::int64_t count)> accepted;
};

// The floor boss is challenged ("/BossFight/FightWithBoss"; its reply only sets the client clock).
struct BossFightStarted {};
// The floor boss fight is won ("/BossFight/FinishBossFight" with the boss and the two records, valid
// while the message is delivered): `answered` hears every reply, a transport failure as a refused
// one, so that the victory never waits on a lost request.
struct BossFightWon {
    const Message::BossFightMsg* boss = nullptr;
    const DataStructs::DetailPlayerBattleInfo* record = nullptr;
    const DataStructs::DetailPlayerBattleInfo* recordVs = nullptr;
    std::function<void(const Message::PlayMethodMsg& reply)> answered;
};
// A trial run is over ("/Trial/FinishTrial" with the run's percentage and the two records, valid
// while the message is delivered): `answered` hears every answered reply.
struct TrialFinished {
    std::int32_t progress = 0;
    const DataStructs::DetailPlayerBattleInfo* record = nullptr;
    const DataStructs::DetailPlayerBattleInfo* recordVs = nullptr;
    std::function<void(const Message::PlayMethodMsg& reply)> answered;
};
// A hunt is over ("/Vitality/Success" with the result ratio, 0..1, and the outcome): `answered`
// hears whether the reply was accepted.
struct HuntFinished {
    float ratio = 0;
    bool success = false;
    std::function<void(bool accepted)> answered;
};
// The requests below are awaited by the fight: the answer sets `*sent` to the request's task,
// which ends with the reply or the request's error; it stays empty when nothing was sent. The other
// fields are valid while the message is delivered.
//
// A duel is over ("/PVP/FinishDuel" with the outcome, the opponent's index and the two records).
struct DuelFinished {
    bool win = false;
    std::int32_t index = 0;
    const DataStructs::DetailPlayerBattleInfo* record = nullptr;
    const DataStructs::DetailPlayerBattleInfo* recordVs = nullptr;
    platform::Task<Message::PVPMsg>* sent = nullptr;
};
// A single world boss fight is over ("/ActivityRaid/FinishSingleBoss" with the activity, the damage
// record and the boss's row).
struct SingleBossFinished {
    std::uint32_t activityType = 0;
    const GuildFightRecordProto* damage = nullptr;
    const Config::OneWorldBoss* boss = nullptr;
    platform::Task<Message::SingleBossMsg>* sent = nullptr;
};
// A world boss fight is over (the joined fight's report with the damage and the two records): the
// task's value is the reply, null without a joined fight.
struct WorldBossFightDone {
    using Reply = std::shared_ptr<const Message::WorldBossMsg>;
    const GuildFightRecordProto* damage = nullptr;
    const DataStructs::DetailPlayerBattleInfo* record = nullptr;
    const DataStructs::DetailPlayerBattleInfo* recordVs = nullptr;
    platform::Task<Reply>* sent = nullptr;
};

namespace BattleAnswers {
namespace detail {
// How many outcomes of a kind its answer has taken so far.
std::uint64_t& Heard(std::type_index kind);
// The answer of a kind, the one before it ended.
void Keep(std::type_index kind, platform::rx::Disposable answer);
bool Answered(std::type_index kind);
}  // namespace detail

// Asks T's answer about `outcome`; true when one took it (false: nobody answers, the caller decides).
template <class T>
bool Ask(const T& outcome) {
    std::uint64_t& heard = detail::Heard(typeid(T));
    const std::uint64_t before = heard;
    platform::rx::MessageBroker::Default().Publish(outcome);
    return heard != before;
}

// Makes `answer` the one answer of T's outcomes.
template <class T, class F>
void Answer(F answer) {
    detail::Keep(typeid(T), platform::rx::MessageBroker::Default().Receive<T>().Subscribe(
                                [answer = std::move(answer)](const T& outcome) {
                                    ++detail::Heard(typeid(T));
                                    answer(outcome);
                                }));
}

// Whether T's outcomes have an answer now.
template <class T>
bool Answered() {
    return detail::Answered(typeid(T));
}

// Every answer taken out (tests).
void Reset();

}  // namespace BattleAnswers
}  // namespace Orvex::Data
