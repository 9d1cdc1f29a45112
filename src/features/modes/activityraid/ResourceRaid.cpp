/*
 * Builds the manager of a resource raid from the config table and turns the fall of the last boss
 * into one finish report. Make picks the entry and hands it, with the table that owns it, to a new
 * ResourceRaid; Install publishes Make through the raid manager seam. KillBoss leads to Win, which
 * starts OnRaidFinish, and that fills a plan for FinishRaid. The plan's report callback runs
 * SendFinish, whose RaidReport is the state shared between the request and whoever waits for its
 * end.
 */
#include "features/modes/activityraid/ResourceRaid.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/RaidFinish.h"
#include "data/modes/ResourceRaidTable.h"
#include "features/modes/activityraid/ActivityRaidRequests.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/RestRequestParameter.h"
#include "platform/engine/RoutineRunner.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::ActivityRaid {
namespace {

using Data::GameManager;

// "FinishResourceRaidNew" of the won raid, not awaited: the gains land in the report; its end of any
// kind (reply, refusal, failure, no request client) marks it answered.
std::shared_ptr<Data::RaidReport> SendFinish(const Config::ResourceRaidEntry& entry,
                                             std::int32_t activityType, std::uint32_t battleCfg,
                                             GameManager& game) {
    // Shared by the caller, the gains callback and the routine below, so it stays valid whichever
    // of them finishes last.
    auto report = std::make_shared<Data::RaidReport>();
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr) {
        Flint::FlintLog::LogError("FinishResourceRaid: no request client, no rewards");
        // Marked ended before it is returned, so a caller that waits on the report finds it
        // answered with no rewards.
        report->ended = true;
        return report;
    }
    // A missing battle record or opponent goes out as an empty message; the finish is sent all the
    // same.
    const auto record = game.MakeBattleRecord();
    const auto& vs = game.DetailVsPlayerInfo();
    platform::Task<Message::ResourceRaidMsg> sent = ActivityRaid::FinishResourceRaid(
        *rest, static_cast<std::uint32_t>(activityType), entry.difficulty(),
        Net::RestRequestParameter::Text(entry),
        record != nullptr ? *record : DataStructs::DetailPlayerBattleInfo{},
        vs != nullptr ? *vs : DataStructs::DetailPlayerBattleInfo{}, battleCfg,
        [report](const std::vector<Data::ItemProto>& gains) {
            // Rewards are filled in before ended is set, so a reader that waits for ended sees the
            // whole list.
            for (const auto& item : gains)
                report->rewards.emplace_back(item.id(), item.count());
            report->ended = true;
        });
    // A refusal does not call the gains; a failed call ends the task with its error. Either way the
    // routine must not wait for ever.
    platform::RoutineRunner::Main().StartCoroutine(
        [](platform::Task<Message::ResourceRaidMsg> task,
           std::shared_ptr<Data::RaidReport> answered) -> platform::Routine {
            // The lambda captures nothing and takes the task and the report as parameters, which
            // live in the coroutine frame. Captures would belong to the temporary lambda and be
            // gone once the routine resumes after this statement.
            try {
                // The reply itself is dropped: only the end of the call matters here, as the gains
                // arrive through the callback.
                co_await std::move(task);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("FinishResourceRaid: ") + e.what());
            }
            // Reached after a reply, a refusal and a caught error alike; after a success it merely
            // repeats what the gains callback set.
            answered->ended = true;
        }(std::move(sent), report));
    return report;
}

std::string ResourceRaidText(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

}  // namespace

std::shared_ptr<Data::ResourceRaidManager> ResourceRaid::Make(std::uint32_t entryMapId,
                                                              std::int32_t type,
                                                              std::uint32_t battleCfg) {
    // Held as a shared pointer because row and found point into the table; the same pointer goes
    // to the new manager.
    const auto table = Config::ResourceRaidTable::Instance();
    const Config::OneLevelResourceRaid* row =
        table != nullptr ? table->GetRaidConfig(Data::UserData::Instance().Level()->Value())
                         : nullptr;
    if (row == nullptr) {
        Flint::FlintLog::LogError("no resource raid row for the hero's rank: no raid starts");
        return nullptr;
    }
    const auto now =
        table->GetCurrentRaidType(Flint::ClientTime::Now(), Flint::ClientTime::ServerOpenTime);
    // An entry of the map with the current type wins at once; otherwise the first entry of the map
    // stays. With entries A and B on one map and B current, A is kept first, then replaced by B;
    // if neither is current, A is used.
    const Config::ResourceRaidEntry* found = nullptr;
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
    // The constructor stores the address of the entry, not a copy, so the entry must belong to the
    // table passed beside it.
    return std::make_shared<ResourceRaid>(table, *found, type, battleCfg);
}

void ResourceRaid::Install() {
    Data::RaidManagerSeams::Current().MakeResourceRaid = &ResourceRaid::Make;
}

void ResourceRaid::KillBoss(bool isLastBoss) {
    // The fall of any other boss leaves the raid running.
    if (isLastBoss)
        Win();
}

void ResourceRaid::Win() {
    if (_isReported)
        return;
    // Set before the routine starts, so another kill reported meanwhile cannot start a second
    // finish. Nothing in this class resets it: one manager reports one win.
    _isReported = true;
    Data::HoldHeroAfterWin();
    platform::RoutineRunner::Main().StartCoroutine(OnRaidFinish(true));
}

platform::Routine ResourceRaid::OnRaidFinish(bool win) {
    // The routine outlives a replaced manager: keep what it reports.
    const Config::ResourceRaidEntry entry = *_raidEntry;
    // This is a plain function that returns the routine of FinishRaid, not a coroutine, so the
    // members are read during the call itself. The report callback captures these copies and not
    // the manager.
    const std::int32_t activityType = _activityType;
    const std::uint32_t battleCfg = _battleCfg;
    const std::string title = ResourceRaidText(VictoryTitleText);
    Data::RaidFinishPlan plan;
    plan.mode = Data::GameMode::ResourceRaid;
    plan.settlement = ResourceRaidSettlement;
    // A loss tells the server nothing.
    plan.report = [entry, activityType, battleCfg](bool, GameManager& game) {
        // The bool of the callback is ignored: the finish is sent whenever the callback is called.
        return SendFinish(entry, activityType, battleCfg, game);
    };
    plan.victoryPose = true;
    plan.timeOutLog = "FinishResourceRaid TimeOut";
    plan.rewardTitle = title;
    plan.winMission = title;
    plan.lossMission = "牛郎山织女桥";
    plan.defeatBehindText = ResourceRaidText(DefeatBehindText);
    // The difficulty serves as mission index and as event code: difficulty 2 gives 2 and 2.0.
    plan.missionIndex = static_cast<std::uint32_t>(entry.difficulty());
    plan.event = "resource-raid";
    plan.eventCode = static_cast<double>(entry.difficulty());
    return Data::FinishRaid(std::move(plan), win);
}

}  // namespace Orvex::ActivityRaid
