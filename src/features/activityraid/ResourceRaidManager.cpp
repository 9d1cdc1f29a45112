/*
 * Builds the manager of one resource raid from the config tables and carries the raid to its end.
 * The seam set by Install leads to Make; the last boss's death leads through KillBoss to Win,
 * which starts OnRaidFinish on the main routine runner. That routine ends the battle, sends the
 * finish of a won raid and waits for its answer, shows the settlement, then logs and announces the
 * result. It spans many frames, so it works on copied raid values and fetches the GameManager
 * again after its waits.
 */
#include "features/activityraid/ResourceRaidManager.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/actors/Person.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleSceneSeams.h"
#include "battle/flow/GameManager.h"
#include "battle/team/Player.h"
#include "data/modes/ResourceRaidTable.h"
#include "framework/AudioManager.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/RestRequestParameter.h"
#include "platform/engine/Animator.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/engine/WaitForSeconds.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::ActivityRaid {
namespace {

using Data::GameManager;
using ResourceRaidRewards = std::vector<std::pair<std::uint32_t, std::int64_t>>;

// What the finish brought, shared with its handlers: they may run after the battle is gone.
struct ResourceRaidReport {
    // Pairs of item id and count in the order of the reply. The list stays empty when the finish
    // was refused, failed or could not be sent.
    ResourceRaidRewards rewards;
    // Means answered, not succeeded: OnRaidFinish polls it once a frame and goes on as soon as it
    // is true.
    bool isResponsed = false;
};

// "FinishResourceRaidNew" of the won raid, not awaited: the gains land in the report; its end of any
// kind (reply, refusal, failure, no request client) marks it answered.
std::shared_ptr<ResourceRaidReport> SendFinish(const Config::ResourceRaidEntry& entry,
                                               std::int32_t activityType, std::uint32_t battleCfg,
                                               GameManager& game) {
    // Held jointly by the gains callback, the coroutine below and the caller, so whichever ends
    // last frees it.
    auto report = std::make_shared<ResourceRaidReport>();
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr) {
        Flint::FlintLog::LogError("FinishResourceRaid: no request client, no rewards");
        // Without this mark the caller's wait loop would never end; with it the win is settled at
        // once with an empty reward list.
        report->isResponsed = true;
        return report;
    }
    const auto record = game.MakeBattleRecord();
    const auto& vs = game.DetailVsPlayerInfo();
    // A missing battle record or opponent info is sent as an empty message, since the call takes
    // values and a null pointer must not be dereferenced here.
    platform::Task<Message::ResourceRaidMsg> sent = rest->FinishResourceRaid(
        static_cast<std::uint32_t>(activityType), entry.difficulty(),
        Net::RestRequestParameter::Text(entry),
        record != nullptr ? *record : DataStructs::DetailPlayerBattleInfo{},
        vs != nullptr ? *vs : DataStructs::DetailPlayerBattleInfo{}, battleCfg,
        [report](const std::vector<Data::ItemProto>& gains) {
            // The gains are stored before the mark is set, because the waiting routine reads them
            // once it sees the mark. Two gains of the same id stay two entries; nothing is summed.
            for (const auto& item : gains)
                report->rewards.emplace_back(item.id(), item.count());
            report->isResponsed = true;
        });
    // A refusal does not call the gains; a failed call ends the task with its error. Either way the
    // routine must not wait for ever.
    platform::RoutineRunner::Main().StartCoroutine(
        [](platform::Task<Message::ResourceRaidMsg> task,
           std::shared_ptr<ResourceRaidReport> answered) -> platform::Routine {
            // The task and the report come in as parameters, which the coroutine's frame keeps.
            // Lambda captures would be gone after the first suspension, because the lambda itself
            // is a temporary.
            try {
                co_await std::move(task);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("FinishResourceRaid: ") + e.what());
            }
            // Reached after a normal end and after a caught error alike. When the gains callback
            // has already set the mark, setting it again changes nothing.
            answered->isResponsed = true;
        }(std::move(sent), report));
    return report;
}

std::string ResourceRaidText(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

}  // namespace

// Returns null, with an error logged, when there is no row for the player's level or the row has
// no entry of the map; the caller has to be ready for no manager.
std::shared_ptr<Data::ResourceRaidManager> ResourceRaidManager::Make(std::uint32_t entryMapId,
                                                                     std::int32_t type,
                                                                     std::uint32_t battleCfg) {
    const auto table = Config::ResourceRaidTable::Instance();
    const Config::OneLevelResourceRaid* row =
        table != nullptr ? table->GetRaidConfig(Data::UserData::Instance().Level()->Value())
                         : nullptr;
    if (row == nullptr) {
        Flint::FlintLog::LogError("no resource raid row for the hero's rank: no raid starts");
        return nullptr;
    }
    // The raid type running now, worked out from the client's clock and the server's opening time;
    // it decides between several entries of one map.
    const auto now =
        table->GetCurrentRaidType(Flint::ClientTime::Now(), Flint::ClientTime::ServerOpenTime);
    const Config::ResourceRaidEntry* found = nullptr;
    // An entry of the map whose type is the current one wins; failing that, the first entry of the
    // map is used. With entries of types 1 and 2 on the map and type 2 current, the first is held
    // for the moment, then the second replaces it and ends the search. With type 3 current, the
    // entry of type 1 stays.
    for (const auto& entry : row->raidtype()) {
        if (entry.mapid() != entryMapId)
            continue;
        if (Config::ResourceRaidTable::RaidType(entry) == now) {
            found = &entry;
            break;
        }
        if (found == nullptr)
            found = &entry;
    }
    if (found == nullptr) {
        Flint::FlintLog::LogError("no resource raid entry of map " + std::to_string(entryMapId));
        return nullptr;
    }
    return std::make_shared<ResourceRaidManager>(table, *found, type, battleCfg);
}

void ResourceRaidManager::Install() {
    // Replaces any maker set before, so it has to run before a raid is made through the seam.
    Data::RaidManagerSeams::Current().MakeResourceRaid = &ResourceRaidManager::Make;
}

void ResourceRaidManager::KillBoss(bool isLastBoss) {
    // Deaths of earlier bosses change nothing here; the raid is won by the last one alone.
    if (isLastBoss)
        Win();
}

void ResourceRaidManager::Win() {
    // A second win report stops here, so the finish request and the settlement run at most once
    // for a manager.
    if (_isReported)
        return;
    _isReported = true;
    if (auto* game = GameManager::Instance()) {
        // A hero who is absent, has no person or is already dead is left alone; the finish below
        // starts in each case.
        if (Data::Player* hero = game->ControllPlayer();
            hero != nullptr && hero->person() != nullptr && !hero->person()->isDie()) {
            hero->person()->HitLessATime(2);
            hero->GotoLock(true);
        }
    }
    platform::RoutineRunner::Main().StartCoroutine(OnRaidFinish(true));
}

platform::Routine ResourceRaidManager::OnRaidFinish(bool win) {
    auto* game = GameManager::Instance();
    if (game == nullptr)
        co_return;
    // The routine outlives a replaced manager: keep what it reports.
    const Config::ResourceRaidEntry entry = *_raidEntry;
    const std::int32_t activityType = _activityType;
    const std::uint32_t battleCfg = _battleCfg;
    const std::int32_t difficulty = entry.difficulty();
    // Comes before the first wait, for a win and a loss alike, so the battle has ended before
    // anything is shown or sent.
    game->OnBattleEnd();
    auto& scene = Data::BattleSceneSeams::Current();
    std::size_t rewardCount = 0;
    if (win) {
        co_await game->SlowAfterKillBoss();
        // The slow motion takes frames in which the battle may be left, so the old pointer can't
        // be trusted. If the manager is gone here, the routine ends and no finish is sent.
        game = GameManager::Instance();
        if (game == nullptr)
            co_return;
        // Sent before the victory animation, so the reply can travel while the animation plays.
        const auto report = SendFinish(entry, activityType, battleCfg, *game);
        if (Data::Player* hero = game->ControllPlayer()) {
            if (auto* animator = hero->playerAnim.Get())
                animator->Play("victory");
            co_await platform::WaitForSeconds{1.0f};
        }
        // The time limit only logs an error and starts counting again; the loop ends by the answer
        // alone. With a limit of 10 seconds, a reply after 25 seconds would leave two log lines
        // and still be settled.
        float since = platform::Time::time();
        while (!report->isResponsed) {
            if (platform::Time::time() > since + TimeOutSeconds) {
                Flint::FlintLog::LogError("FinishResourceRaid TimeOut");
                since = platform::Time::time();
            }
            co_await platform::NextFrame{};
        }
        game = GameManager::Instance();
        if (game == nullptr)
            co_return;
        const std::string title = ResourceRaidText(VictoryTitleText);
        const ResourceRaidRewards rewards = report->rewards;
        rewardCount = rewards.size();
        // A raid running in the background gets a reward popup, which is not awaited. In the
        // foreground the settlement screen holds the routine until it closes, and without an
        // installed settlement nothing is shown.
        if (game->isRunBackGround()) {
            UI::KZExtensions::PopReward(title, rewards);
        } else if (scene.ModeSettlement) {
            platform::Routine settle =
                scene.ModeSettlement(ResourceRaidSettlement, true, rewards, {});
            co_await std::move(settle);
        }
        game = GameManager::Instance();
        if (game == nullptr)
            co_return;
        game->ReuseCamera();
        App::GameLogManager::FinishMission(true, "04", static_cast<std::uint32_t>(difficulty),
                                           title, "", false, "");
    } else {
        // A loss sends no request. In the background a floating bar tells of it at once; in the
        // foreground two seconds pass before the sound and the settlement with an empty reward
        // list.
        if (game->isRunBackGround()) {
            UI::KZExtensions::PopFloatingBar(ResourceRaidText(DefeatBehindText));
        } else {
            co_await platform::WaitForSeconds{2.0f};
            if (auto* audio = Flint::AudioManager::Instance())
                audio->PlaySound(Flint::AudioManager::SoundType::lose);
            if (scene.ModeSettlement) {
                const ResourceRaidRewards none;
                platform::Routine settle =
                    scene.ModeSettlement(ResourceRaidSettlement, false, none, {});
                co_await std::move(settle);
            }
        }
        game = GameManager::Instance();
        if (game == nullptr)
            co_return;
        game->ReuseCamera();
        App::GameLogManager::FinishMission(false, "04", static_cast<std::uint32_t>(difficulty),
                                           "牛郎山织女桥", "玩家死亡", false, "");
    }
    // Awaited before the event is recorded and ModeFinished is called, so listeners hear of the
    // end after the play logic has closed.
    co_await game->OnPlayLogicFinish();
    // A raid of difficulty 3 won with two reward entries records "won" with 3 and 2. A lost one
    // has 0 as its second number, because the count is set on the winning path only.
    Data::BattleEventLog::Add("resource-raid", {win ? "won" : "lost"},
                              {static_cast<double>(difficulty), static_cast<double>(rewardCount)});
    if (const auto& finished = Data::BattleSceneSeams::Current().ModeFinished)
        finished(Data::GameMode::ResourceRaid, win);
}

}  // namespace Orvex::ActivityRaid
