#include "debug/modes/ModeDriver.h"

#include <utility>

#include "battle/flow/BattleSceneSeams.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/results/DetailDataMenu.h"
#include "battle/results/SettlementMenuLogic.h"
#include "framework/FlintLog.h"
#include "platform/engine/Time.h"
#include "platform/base/NumberFormat.h"
#include "platform/ui/UiButton.h"
#include "state/model/BossFightData.h"
#include "state/records/SingleBossFightData.h"
#include "state/model/ItemData.h"
#include "state/records/ActivityData2.h"
#include "state/model/UserDataIncludes.h"
#include "state/tower/TowerUserData.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"

namespace Orvex::Debug {
namespace {

std::vector<ModeRun>& Registered() {
    static std::vector<ModeRun> runs;
    return runs;
}

std::vector<ModeRun>& Runs() {
    static const bool once = (ModeDriver::RegisterRuns(), true);
    (void)once;
    return Registered();
}

constexpr std::uint32_t kBossIds = 32;  // the boss entries read for a run's changes

// The result screens as a player goes through them: a settlement that waits for the player opens
// its battle record when it has one, the record's rows go into the battle log and its return is
// pressed, and a settlement without a record is confirmed. Screens that close themselves are left
// to their timer.
void PressResultScreens() {
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    if (global == nullptr)
        return;
    if (auto* record = global->getMenu<Data::DetailDataMenu>();
        record != nullptr && !record->IsUnpoped() && record->CurrentTab() >= 0) {
        std::string rows;
        for (const platform::GameObject* row : record->Rows(record->CurrentTab()))
            rows += (rows.empty() ? "" : ",") + row->Name();
        Data::BattleEventLog::Add("record-menu",
                                  {Data::SettlementTypeName(record->MenuType()), rows});
        Flint::FlintLog::Log("play: leaving the battle record " + rows);
        if (record->btnReturn)
            record->btnReturn->OnClick();
        return;
    }
    auto* screen = global->getMenu<Data::SettlementMenuLogic>();
    if (screen == nullptr || screen->IsUnpoped() || screen->IsPopDetail())
        return;
    const auto shown = [](const platform::WeakRef<platform::ui::UiButton>& button) {
        return button && button->GetGameObject()->ActiveInHierarchy();
    };
    if (shown(screen->btnDetail)) {
        Flint::FlintLog::Log("play: opening the record of the " +
                             Data::SettlementTypeName(screen->MenuType()) + " settlement");
        screen->btnDetail->OnClick();
    } else if (shown(screen->btnConfirm)) {
        Flint::FlintLog::Log("play: confirming the " +
                             Data::SettlementTypeName(screen->MenuType()) + " settlement");
        screen->btnConfirm->OnClick();
    }
}

}  // namespace

ModeStore ModeStore::Read() {
    Data::UserData& user = Data::UserData::Instance();
    ModeStore store;
    store.floor = user.Floor()->Value();
    store.gold = user.Gold()->Value();
    store.exp = static_cast<std::int64_t>(user.Exp()->Value());
    store.level = user.Level()->Value();
    store.diamond = user.Diamond()->Value();
    store.bossFightChance = user.BossFightChance()->Value();
    if (const auto& tower = Data::TowerUserData::Instance()) {
        store.towerFloor = tower->Floor()->Value();
        store.towerBestFloor = tower->BestFloor()->Value();
    }
    store.duelRank = user.PVPRanking();
    if (const auto& bosses = user.SingleBosses()) {
        for (const auto& boss : *bosses) {
            if (boss != nullptr)
                store.singleBossHp[boss->ActivityId()] = boss->BossHP()->Value();
        }
    }
    store.raidChance = user.RaidChance()->Value();
    store.raidCount = user.GetRaidCount();
    if (const auto& activity = user.ActivityDatas2())
        store.activityTickets = activity->TicketCount()->Value();
    for (const auto& item : *user.Items()) {
        if (item != nullptr)
            store.items += item->Count()->Value();
    }
    if (const auto& map = user.SearchMapData())
        store.searchFloor = map->Floor()->Value();
    if (const auto& data = user.BossFightData()) {
        for (std::uint32_t id = 1; id <= kBossIds; ++id) {
            if (const auto* held = data->Contents()->Find(id); held != nullptr && *held)
                store.bossFight[id] = (*held)->Value();
        }
    }
    return store;
}

std::string ModeStore::Changes(const ModeStore& before, const ModeStore& after) {
    std::string text;
    const auto add = [&text](const std::string& name, std::int64_t a, std::int64_t b) {
        if (a == b)
            return;
        if (!text.empty())
            text += ' ';
        text += name + " " + std::to_string(a) + ">" + std::to_string(b);
    };
    add("floor", before.floor, after.floor);
    add("level", before.level, after.level);
    add("gold", before.gold, after.gold);
    add("exp", before.exp, after.exp);
    add("diamond", before.diamond, after.diamond);
    add("bossfight-chance", before.bossFightChance, after.bossFightChance);
    add("tower-floor", before.towerFloor, after.towerFloor);
    add("tower-best", before.towerBestFloor, after.towerBestFloor);
    add("raid-chance", before.raidChance, after.raidChance);
    add("raid-count", before.raidCount, after.raidCount);
    add("activity-tickets", before.activityTickets, after.activityTickets);
    add("items", before.items, after.items);
    add("search-floor", before.searchFloor, after.searchFloor);
    for (const auto& [id, value] : after.bossFight) {
        const auto old = before.bossFight.find(id);
        add("bossfight-" + std::to_string(id), old != before.bossFight.end() ? old->second : 0,
            value);
    }
    add("duel-rank", before.duelRank, after.duelRank);
    for (const auto& [id, hp] : after.singleBossHp) {
        const auto old = before.singleBossHp.find(id);
        const float was = old != before.singleBossHp.end() ? old->second : 100.0f;
        if (was == hp)
            continue;
        if (!text.empty())
            text += ' ';
        text += "singleboss-" + std::to_string(id) + "-hp " + platform::NumberFormat::Format(was) +
                ">" + platform::NumberFormat::Format(hp);
    }
    return text.empty() ? std::string("-") : text;
}

bool ModeDriver::Register(ModeRun run) {
    Registered().push_back(std::move(run));
    return true;
}

const ModeRun* ModeDriver::Find(std::string_view name) {
    for (const auto& run : Runs()) {
        if (run.name == name)
            return &run;
    }
    return nullptr;
}

std::string ModeDriver::Names() {
    std::string names;
    for (const auto& run : Runs())
        names += (names.empty() ? "" : ", ") + run.name;
    return names;
}

std::optional<bool>& ModeDriver::ReportedResult() {
    static std::optional<bool> result;
    return result;
}

ModeDriver::ModeDriver(std::string mode, std::function<bool()> ready, Print print,
                       std::function<void(bool)> done)
    : _mode(std::move(mode)),
      _ready(std::move(ready)),
      _print(std::move(print)),
      _done(std::move(done)) {
    ReportedResult().reset();
    Data::BattleSceneSeams::Current().ModeFinished = [](Data::GameMode, bool won) {
        ReportedResult() = won;
    };
}

ModeDriver::~ModeDriver() {
    Data::BattleSceneSeams::Current().ModeFinished = nullptr;
}

void ModeDriver::Update() {
    if (_over || (_ready && !_ready()))
        return;
    const ModeRun* run = Find(_mode);
    if (run == nullptr) {
        _over = true;
        _done(false);
        return;
    }
    if (!_before) {
        _before = ModeStore::Read();
        _enteredAt = platform::Time::timeAsDouble();
        Flint::FlintLog::Log("play " + _mode + ": entering");
        run->enter();
        return;
    }
    PressResultScreens();
    if (run->press)
        run->press();
    if (const std::optional<bool> won = run->finished(*_before)) {
        _over = true;
        Flint::FlintLog::Log("play " + _mode + ": finished after " +
                             std::to_string(platform::Time::timeAsDouble() - _enteredAt) +
                             " s of game time");
        _print("mode=" + _mode + " result=" + (*won ? "win" : "loss") + " " +
               ModeStore::Changes(*_before, ModeStore::Read()));
        _done(true);
        return;
    }
    if (platform::Time::timeAsDouble() - _enteredAt >= TimeLimit) {
        _over = true;
        Flint::FlintLog::LogError("play " + _mode + ": no finish within " +
                                  std::to_string(static_cast<int>(TimeLimit)) + " s");
        _done(false);
    }
}

}  // namespace Orvex::Debug
