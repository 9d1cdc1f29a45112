/*
 * Holds the state of a joined world boss fight and carries it between the network and the battle.
 * Join stores the reply and starts the battle; ReceiveMessage then applies pushes to the boss's
 * hit points and the fighter cache and calls the handlers that BindWorldBoss has set. When the
 * fight ends, WorldBossFightDone leads to Report, which sends the record and clears the manager
 * once a reply is back. Install connects the battle's side, so it has to run before a fight
 * starts.
 */
#include "features/modes/raid/WorldBossManager.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "Configs/WorldBoss.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "app/AppManager.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleAnswers.h"
#include "battle/flow/GameManager.h"
#include "battle/modes/FightRecordFill.h"
#include "battle/modes/IGameModeWorldBoss.h"
#include "data/modes/WorldBossTable.h"
#include "features/modes/raid/WorldBossRequests.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/WeakRef.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Raid {
namespace {

constexpr auto kLog = Flint::FlintLogType::BattleManager;

}  // namespace

WorldBossManager::WorldBossManager() = default;
WorldBossManager::~WorldBossManager() = default;

void WorldBossManager::Join(std::uint32_t battleCfgId, const Message::WorldBossMsg& msg) {
    // Emptied first, or the fighters of an earlier fight would stay listed in this one.
    _playerCache.clear();
    for (const auto& member : msg.members())
        _playerCache[member.id()] = member;
    _joined = std::make_shared<const Message::WorldBossMsg>(msg);
    // The percentage runs to 100: 40 percent of 5000 is 40 * 5000 * 0.01 = 2000 hit points left.
    _currentBossHp = msg.bosshppercent() * msg.bosshpvalue() * 0.01f;
    _bossMaxHp = msg.bosshpvalue();
    Flint::FlintLog::Log("World Boss [InitBattle] Success : msg =" + msg.ShortDebugString(), kLog);
    // Started last, since the battle can ask for the joined fight through WorldBossJoined, which
    // reads _joined.
    if (auto* game = Data::GameManager::Instance())
        game->StartGameWorldBoss(battleCfgId);
    else
        Flint::FlintLog::LogError("World Boss: no battle manager, the fight does not start", kLog);
}

void WorldBossManager::ReceiveMessage(const Message::WorldBossMsg& msg) {
    if (!msg.success())
        return;
    // Tested before any state changes: a NaN subtracted from _currentBossHp would stay there
    // through all later pushes.
    if (!std::isfinite(msg.damage())) {
        Flint::FlintLog::LogError(
            "World Boss: a push with damage " + std::to_string(msg.damage()) + " dropped", kLog);
        return;
    }
    const std::uint32_t self = Data::UserData::Instance().ID()->Value();
    if (msg.has_joineduser() && msg.joineduser().id() == self && self != 0) {
        Flint::FlintLog::LogError("World Boss: a push of the player's own join dropped", kLog);
        return;
    }
    if (msg.damage() > 0) {
        // Damage comes as a share of the full hit points, not as a percentage as in Join: 0.02 of
        // 5000 takes off 100. The handler gets those 100.
        const float hitPoints = msg.damage() * _bossMaxHp;
        _currentBossHp -= hitPoints;
        if (OnReceiveDamage)
            OnReceiveDamage(hitPoints);
    }
    for (std::uint32_t id : msg.quiteduser()) {
        // Only a fighter found in the cache is announced, so an id repeated in the list calls the
        // handler once.
        if (_playerCache.erase(id) != 0 && OnPlayerQuit)
            OnPlayerQuit(id);
    }
    // Handled after the quitters, so an id that both quits and joins in one push ends up present.
    if (msg.has_joineduser()) {
        _playerCache[msg.joineduser().id()] = msg.joineduser();
        if (OnPlayerJoin)
            OnPlayerJoin(msg.joineduser());
    }
}

// The records are taken by value: they live in the coroutine's frame and stay valid while the
// request is awaited.
platform::Task<WorldBossManager::Reply> WorldBossManager::Report(
    Data::GuildFightRecordProto data, DataStructs::DetailPlayerBattleInfo record,
    DataStructs::DetailPlayerBattleInfo recordVs) {
    if (_joined == nullptr)
        co_return nullptr;
    // A second owner of the join reply, so a new Join during the wait cannot free the one in use
    // here.
    const std::shared_ptr<const Message::WorldBossMsg> joined = _joined;
    const std::uint32_t bossId = joined->bossid();
    Data::FightRecordFill::Fill(data, Data::UserData::Instance(), bossId);
    const auto table = Config::WorldBossTable::Instance();
    const Config::OneWorldBoss* row =
        table != nullptr ? table->GetWorldBossConfig(bossId) : nullptr;
    auto* rest = Net::OXRestClient::Instance();
    if (row == nullptr || rest == nullptr) {
        Flint::FlintLog::LogError(
            "World Boss: no " +
                std::string(row == nullptr ? "row of boss " + std::to_string(bossId)
                                           : "request client") +
                ", the damage is not reported",
            kLog);
        co_return nullptr;
    }
    const Config::OneWorldBoss cfg = *row;
    // The manager can be destroyed while the request is out, so it is reached only through this
    // reference after the wait.
    platform::WeakRef<WorldBossManager> self(this);
    platform::Task<Message::WorldBossMsg> sent =
        Raid::FinishWorldBoss(*rest, bossId, data, cfg, record, recordVs);
    auto reply = std::make_shared<Message::WorldBossMsg>(co_await std::move(sent));
    // On success FinishWorldBoss returns a new message without a boss id, so the id is put in
    // here. A refused reply comes this way too and also clears the manager; only an exception
    // skips both steps.
    reply->set_bossid(bossId);
    if (WorldBossManager* live = self.Get())
        live->ClearAndReset();
    co_return reply;
}

void WorldBossManager::ClearAndReset() {
    OnJoinFail = nullptr;
    OnJoinSuccess = nullptr;
    OnPlayerQuit = nullptr;
    OnPlayerJoin = nullptr;
    OnReceiveDamage = nullptr;
    _playerCache.clear();
}

void WorldBossManager::Install() {
    App::AppManager::InstallManager("WorldBossManager", [](App::AppManager& app) {
        return static_cast<Flint::IManager*>(app.AddMissingManagerObject<WorldBossManager>());
    });
    auto& seams = Data::BattleFlowSeams::Current();
    // The battle's handlers take the callbacks; a push after the battle manager is gone finds them
    // dropped.
    seams.BindWorldBoss = [](Data::IGameModePro& process) {
        auto* manager = Instance();
        // A battle that is no IWorldBossFight leaves the handlers as they were.
        auto* fight = dynamic_cast<Data::IWorldBossFight*>(&process);
        if (manager == nullptr || fight == nullptr)
            return;
        const auto live = [] { return Data::GameManager::Instance() != nullptr; };
        manager->OnJoinFail = [] {};
        manager->OnJoinSuccess = [](const Message::WorldBossMsg&) {};
        manager->OnPlayerQuit = [fight, live](std::uint32_t id) {
            if (live())
                fight->OnPlayerQuit(id);
        };
        manager->OnPlayerJoin = [fight, live](const Data::SimpleUserData& player) {
            if (live())
                fight->OnPlayerJoin(player);
        };
        manager->OnReceiveDamage = [fight, live](float hitPoints) {
            if (live())
                fight->OnReceiveDamage(hitPoints);
        };
    };
    seams.WorldBossJoined = []() -> const Message::WorldBossMsg* {
        auto* manager = Instance();
        return manager != nullptr ? manager->JoinedData() : nullptr;
    };
    // The records are copied into Report's parameters, so the sender need not keep them. Without a
    // manager the sender still gets a finished task, holding a null reply.
    Data::BattleAnswers::Answer<Data::WorldBossFightDone>([](const Data::WorldBossFightDone& done) {
        auto* manager = Instance();
        *done.sent = manager != nullptr
                         ? manager->Report(*done.damage, *done.record, *done.recordVs)
                         : platform::Task<Data::WorldBossFightDone::Reply>::FromResult(
                               Data::WorldBossFightDone::Reply());
    });
}

}  // namespace Orvex::Raid
