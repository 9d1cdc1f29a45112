/*
 * Carries the guild boss fight from entry to report. EnterBattle marks the entry as pending, sends
 * the join and subscribes to connectivity; the reply reaches InitBattle, which stores the fight
 * and its members before telling the battle. Later pushes go through ReceiveMessage, which updates
 * that state and runs the handlers, and Report sends the damage record and ends the entry.
 * Requests go out through the functions in Net, each tested before use, and Install connects the
 * manager to the app, the pushes and the battle.
 */
#include "features/social/guild/raid/GuildRaidManager.h"

#include <cmath>
#include <exception>
#include <utility>

#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/GuildRaidMsg.pb.h"
#include "app/AppManager.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleAnswers.h"
#include "battle/flow/GameManager.h"
#include "battle/modes/FightRecordFill.h"
#include "battle/modes/IGameModeWorldBoss.h"
#include "features/social/guild/records/GuildReplies.h"
#include "features/social/guild/records/GuildRequests.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildInfo.h"
#include "state/updates/RaidTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Guild {
namespace {

constexpr auto kRaidLog = Flint::FlintLogType::BattleManager;

// One handler of a push: what it throws is logged and the push goes on.
template <class F>
bool GuardedRaidStep(const char* step, F&& run) {
    // The result tells whether the step ran to its end. ReceiveMessage uses it to skip the guild
    // record's update when the hit point handler threw.
    try {
        run();
        return true;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("GuildRaidManager [ReceiveMessage] ") + step + ": " +
                                  e.what());
    } catch (...) {
        Flint::FlintLog::LogError(std::string("GuildRaidManager [ReceiveMessage] ") + step +
                                  ": unknown exception");
    }
    return false;
}

}  // namespace

GuildRaidManager::GuildRaidManager() = default;

GuildRaidManager::~GuildRaidManager() {
    _networkObserver.Dispose();
}

void GuildRaidManager::OnDestroy() {
    _networkObserver.Dispose();
}

GuildRaidManager::Transport GuildRaidManager::SocketTransport() {
    // Each function looks its client up when it is called, so a Transport may be built before the
    // clients exist.
    Transport t;
    t.Join = [](std::function<void(const Message::GuildRaidMsg&)> answered,
                std::function<void()> failed) {
        auto* socket = Net::OXTCPManager::Instance();
        if (socket == nullptr) {
            Flint::FlintLog::LogError("GuildRaidManager: no socket, the join is not sent",
                                      kRaidLog);
            // `failed` runs before this call returns, so the pending flag is already cleared when
            // EnterBattle goes on.
            if (failed)
                failed();
            return;
        }
        Guild::JoinGuildRaid(*socket, 0, std::move(answered), std::move(failed));
    };
    t.Connectivity = []() -> platform::rx::Observable<bool> {
        if (auto* socket = Net::OXTCPManager::Instance())
            return socket->NetworkConnectivityObservable();
        // Without a socket the caller still gets an observable to subscribe to, one that never
        // emits.
        return platform::rx::Observable<bool>(
            [](const platform::rx::Observer<bool>&) { return platform::rx::Disposable(); });
    };
    t.Report = [](std::uint32_t bossId, const Data::GuildFightRecordProto& damage,
                  const DataStructs::DetailPlayerBattleInfo& record,
                  const DataStructs::DetailPlayerBattleInfo& recordVs) {
        if (auto* rest = Net::OXRestClient::Instance())
            Guild::ReportGuildRaid(*rest, bossId, record, recordVs, damage);
        else
            Flint::FlintLog::LogError("GuildRaidManager: no request client, the damage is not sent",
                                      kRaidLog);
    };
    return t;
}

void GuildRaidManager::EnterBattle() {
    if (_isEntered)
        return;
    // Set before Join, because Join can fail on the spot and clear the flag. Set afterwards, it
    // would stay true and block each later entry.
    _isEntered = true;
    Join();
    // Ends the subscription of an earlier entry, so that one connectivity change does not send
    // several joins.
    _networkObserver.Dispose();
    if (!Net.Connectivity)
        return;
    platform::WeakRef<GuildRaidManager> self = this;
    // The new state is ignored: losing the connection calls Join just as regaining it does. The
    // subscription outlasts the reply and stays until ClearAndReset, OnDestroy or the next
    // EnterBattle ends it.
    _networkObserver = Net.Connectivity().Subscribe([self](bool) {
        if (self)
            self->Join();
    });
}

void GuildRaidManager::Join() {
    const auto guild = GuildReplies::Current();
    // No guild, no open fight and an empty Net.Join all end the same way, with the message and
    // OnJoinFail.
    if (!guild || guild->Raid()->Value() == nullptr || !Net.Join) {
        UI::KZExtensions::PopFloatingBar(UI::TranslationManager::GetTransResultById(kNotOpenText));
        if (OnJoinFail)
            OnJoinFail();
        // Cleared after the handler, so an EnterBattle called from OnJoinFail during a pending
        // entry does nothing.
        _isEntered = false;
        return;
    }
    // The reply may come after the manager is destroyed; the weak reference then turns both
    // callbacks into nothing.
    platform::WeakRef<GuildRaidManager> self = this;
    Net.Join(
        [self](const Message::GuildRaidMsg& msg) {
            if (self)
                self->InitBattle(msg);
        },
        // A join lost on the socket must not block the next entry.
        [self] {
            if (!self)
                return;
            Flint::FlintLog::LogWarning("GuildRaidManager [Join] no answer from the server",
                                        kRaidLog);
            // OnJoinFail is not run here. The connectivity subscription stays, so the next change
            // tries the join again.
            self->_isEntered = false;
        });
}

void GuildRaidManager::InitBattle(const Message::GuildRaidMsg& msg) {
    // The flag covers only the wait for the reply, so it goes down for a refusal as well as a
    // success. It does not tell whether a fight is joined; `_joined` does.
    _isEntered = false;
    if (!msg.success()) {
        Flint::FlintLog::Log("GuildRaidManager [InitBattle] Fail : msg =" + msg.ShortDebugString(),
                             kRaidLog);
        if (OnJoinFail)
            OnJoinFail();
        return;
    }
    // A repeated join delivers the full member list, so members who left in the meantime must not
    // stay in the cache.
    _playerCache.clear();
    for (const auto& member : msg.members())
        _playerCache[member.id()] = member;
    // The message belongs to the caller, so a copy is kept. It backs JoinedGuildData and gives
    // Report its boss id.
    _joined = std::make_shared<const Message::GuildRaidMsg>(msg);
    _currentBossHp = msg.bosshp();
    Flint::FlintLog::Log("GuildRaidManager [InitBattle] Success : msg =" + msg.ShortDebugString(),
                         kRaidLog);
    // Runs last, so the handler already finds the members, the joined fight and the hit points in
    // place.
    if (OnJoinSuccess)
        OnJoinSuccess(msg);
}

void GuildRaidManager::ReceiveMessage(const Message::GuildRaidMsg& msg) {
    // An infinite damage would pass the test for more than zero and ruin `_currentBossHp` for the
    // rest of the fight. The check comes before the success test, so such a push does not reset
    // the boss either.
    if (!std::isfinite(msg.bosshp()) || !std::isfinite(msg.damage())) {
        Flint::FlintLog::LogError("GuildRaidManager [ReceiveMessage] a push with hit points " +
                                  std::to_string(msg.bosshp()) + " and damage " +
                                  std::to_string(msg.damage()) + " dropped");
        return;
    }
    if (!msg.success()) {
        if (OnResetBoss)
            GuardedRaidStep("OnResetBoss", [&] { OnResetBoss(); });
        return;
    }
    // The guild's record follows only when a handler is set and ran without throwing.
    if (OnBossHPChange && GuardedRaidStep("OnBossHPChange", [&] {
            OnBossHPChange(msg.bosshp(), msg.lasthitplayername());
        })) {
        if (const auto guild = GuildReplies::Current()) {
            if (const auto raid = guild->Raid()->Value()) {
                // The record is changed on a copy and then replaced, so holders of the old pointer
                // do not see it change under them.
                auto moved = std::make_shared<Data::GuildBossFightProto>(*raid);
                moved->set_bosshp(msg.bosshp());
                guild->Raid()->SetValue(std::move(moved));
            }
            // The boss id stays the same, so a notification has to be forced for its observers to
            // run after the hit points moved.
            guild->CurrentBossID()->SetValueAndForceNotify(guild->CurrentBossID()->Value());
        }
    }
    if (msg.damage() > 0) {
        // Subtracted whether or not a handler is set, so the count stays right without a listener.
        _currentBossHp -= msg.damage();
        if (OnReceiveDamage)
            GuardedRaidStep("OnReceiveDamage", [&] { OnReceiveDamage(msg.damage()); });
    }
    if (msg.quiteduser() != 0) {
        const auto it = _playerCache.find(msg.quiteduser());
        // The handler gets a reference into the cache, so the entry is erased only afterwards. A
        // quitter who is not in the cache causes no callback.
        if (OnPlayerQuit && it != _playerCache.end())
            GuardedRaidStep("OnPlayerQuit", [&] { OnPlayerQuit(it->second); });
        _playerCache.erase(msg.quiteduser());
    }
    if (msg.has_joineduser()) {
        // Cached before the handler runs; a member who joins again replaces the older entry.
        _playerCache[msg.joineduser().id()] = msg.joineduser();
        if (OnPlayerJoin)
            GuardedRaidStep("OnPlayerJoin", [&] { OnPlayerJoin(msg.joineduser()); });
    }
}

void GuildRaidManager::Report(Data::GuildFightRecordProto data,
                              const DataStructs::DetailPlayerBattleInfo& record,
                              const DataStructs::DetailPlayerBattleInfo& recordVs) {
    // Without a successful join there is no boss id to report under. ClearAndReset keeps
    // `_joined`, so this stops only reports before the first join.
    if (_joined == nullptr)
        return;
    const std::uint32_t bossId = _joined->bossid();
    // `data` is this call's own copy, so completing it leaves the battle's record as it was.
    Data::FightRecordFill::Fill(data, Data::UserData::Instance(), bossId);
    if (Net.Report)
        Net.Report(bossId, data, record, recordVs);
    // Runs even when Net.Report is empty, so the entry ends either way.
    ClearAndReset();
}

void GuildRaidManager::ClearAndReset() {
    _networkObserver.Dispose();
    _networkObserver = {};
    _isEntered = false;
    // The handlers lead into the battle that has just ended; dropping them keeps later pushes from
    // reaching it. The next battle binds its own through BindGuildBoss.
    OnJoinFail = nullptr;
    OnJoinSuccess = nullptr;
    OnPlayerQuit = nullptr;
    OnPlayerJoin = nullptr;
    OnBossHPChange = nullptr;
    OnReceiveDamage = nullptr;
    _playerCache.clear();
}

void GuildRaidManager::Install() {
    App::AppManager::InstallManager("GuildRaidManager", [](App::AppManager& app) {
        return static_cast<Flint::IManager*>(app.AddMissingManagerObject<GuildRaidManager>());
    });
    Data::RaidTargets::InstallGuildRaid([](const Message::GuildRaidMsg& msg) {
        // The manager is looked up for each push, since it can be created after this handler is
        // installed or be gone again.
        if (auto* manager = Instance())
            manager->ReceiveMessage(msg);
        else
            Flint::FlintLog::LogError("guild raid push dropped: no GuildRaidManager");
    });
    auto& seams = Data::BattleFlowSeams::Current();
    // The battle's handlers take the callbacks; after the battle manager is gone they do nothing.
    seams.BindGuildBoss = [](Data::IGameModePro& process) {
        auto* manager = Instance();
        auto* fight = dynamic_cast<Data::IGuildBossFight*>(&process);
        // A battle of another mode fails the cast, and the handlers stay as they are.
        if (manager == nullptr || fight == nullptr)
            return;
        const auto live = [] { return Data::GameManager::Instance() != nullptr; };
        manager->OnJoinSuccess = [fight, live](const Message::GuildRaidMsg& msg) {
            if (live())
                fight->OnJoinSuccess(msg);
        };
        manager->OnJoinFail = [fight, live] {
            if (live())
                fight->OnJoinFail();
        };
        manager->OnPlayerJoin = [fight, live](const Data::SimpleUserData& player) {
            if (live())
                fight->OnPlayerJoin(player);
        };
        manager->OnPlayerQuit = [fight, live](const Data::SimpleUserData& player) {
            if (live())
                fight->OnPlayerQuit(player);
        };
        manager->OnReceiveDamage = [fight, live](float damage) {
            if (live())
                fight->OnReceiveDamage(damage);
        };
        manager->OnBossHPChange = [fight, live](float hp, const std::string& hitter) {
            if (live())
                fight->OnBossHPChange(hp, hitter);
        };
        // ClearAndReset leaves this handler in place, so after a battle it is the `live` test that
        // holds it back until the next binding replaces it.
        manager->OnResetBoss = [fight, live] {
            if (live())
                fight->OnBossReset();
        };
    };
    // The pointer is borrowed from `_joined`: the next successful join replaces the message behind
    // it, so callers should not hold on to it.
    seams.GuildBossJoined = []() -> const Message::GuildRaidMsg* {
        auto* manager = Instance();
        return manager != nullptr ? manager->JoinedGuildData() : nullptr;
    };
    Data::BattleAnswers::Answer<Data::GuildBossFightDone>([](const Data::GuildBossFightDone& done) {
        // All three pointers are dereferenced and must be set by whoever raises the event. Without
        // a manager the battle's result is dropped without a log line.
        if (auto* manager = Instance())
            manager->Report(*done.damage, *done.record, *done.recordVs);
    });
}

}  // namespace Orvex::Guild
