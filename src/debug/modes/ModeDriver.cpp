#include "debug/modes/ModeDriver.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "debug/modes/BattleTaps.h"
#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/GameManager.h"
#include "battle/modes/IGameModeFirstInUlmarch.h"
#include "battle/results/DetailDataMenu.h"
#include "battle/results/SettlementMenuLogic.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/WeakRef.h"
#include "platform/base/NumberFormat.h"
#include "platform/ui/UiButton.h"
#include "state/model/BossFightData.h"
#include "state/records/SingleBossFightData.h"
#include "state/model/ItemData.h"
#include "state/records/ActivityData2.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/PlotData.h"
#include "state/tower/TowerUserData.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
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
// tapped, and a settlement without a record is confirmed. Screens that close themselves are left
// to their timer.
void PressResultScreens() {
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    if (global == nullptr)
        return;
    const auto shown = [](const platform::WeakRef<platform::ui::UiButton>& button) {
        return button && button->GetGameObject()->ActiveInHierarchy();
    };
    if (auto* record = global->getMenu<Data::DetailDataMenu>();
        record != nullptr && !record->IsUnpoped() && record->CurrentTab() >= 0) {
        if (!shown(record->btnReturn))
            return;
        std::string rows;
        for (const platform::GameObject* row : record->Rows(record->CurrentTab()))
            rows += (rows.empty() ? "" : ",") + row->Name();
        if (ModeDriver::Tap(record->btnReturn->GetGameObject(), "the battle record's return")) {
            Data::BattleEventLog::Add("record-menu",
                                      {Data::SettlementTypeName(record->MenuType()), rows});
            Flint::FlintLog::Log("play: leaving the battle record " + rows);
        }
        return;
    }
    auto* screen = global->getMenu<Data::SettlementMenuLogic>();
    if (screen == nullptr || screen->IsUnpoped() || screen->IsPopDetail())
        return;
    const std::string name = Data::SettlementTypeName(screen->MenuType());
    if (shown(screen->btnDetail)) {
        ModeDriver::Tap(screen->btnDetail->GetGameObject(), "the " + name + " settlement's record");
    } else if (shown(screen->btnConfirm)) {
        ModeDriver::Tap(screen->btnConfirm->GetGameObject(),
                        "the " + name + " settlement's confirm");
    } else if ((screen->MenuType() == Data::SettlementType::BranchTask ||
                screen->MenuType() == Data::SettlementType::TowerRebirth ||
                screen->MenuType() == Data::SettlementType::Raid) &&
               shown(screen->Trigger)) {
        // These wait for a tap anywhere (the group raid's both ways, its end waiting on it); the
        // others that take one close on their own.
        ModeDriver::Tap(screen->Trigger->GetGameObject(), "the " + name + " settlement");
    }
}

// The result screen of a fight waiting for the player: open, its reveal over and its ways out shown
// (a button, or the tap anywhere). The side story's opens on the battle group, the others on the
// global one.
const Data::SettlementMenuLogic* WaitingResultScreen() {
    const auto shown = [](const platform::WeakRef<platform::ui::UiButton>& button) {
        return button && button->GetGameObject()->ActiveInHierarchy();
    };
    const auto waiting = [&shown](const Data::SettlementMenuLogic* screen) {
        return screen != nullptr && !screen->IsUnpoped() &&
               screen->GetGameObject()->ActiveInHierarchy() &&
               (shown(screen->btnConfirm) || shown(screen->btnContinue) || shown(screen->Trigger));
    };
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    if (const auto* screen = global ? global->getMenu<Data::SettlementMenuLogic>() : nullptr;
        waiting(screen))
        return screen;
    auto* battle = UI::BattleMenuUIGroupManager::Instance();
    if (const auto* screen = battle ? battle->getMenu<Data::SettlementMenuLogic>() : nullptr;
        waiting(screen))
        return screen;
    return nullptr;
}

// The main battle brought back as a player does: the town's fight button (which starts the main
// battle again when another mode ended in town), else the battle's own town button first.
// A tap, then time for what it starts to load before the next: a fight button tapped again while
// its battle loads starts it once more over the first. A mode's menu the line left open over the
// town (the raid's, after its reward) is left by its return button first.
void BackToMainBattle() {
    static constexpr double kLoadSeconds = 5;
    static double tappedAt = -kLoadSeconds;
    const double now = platform::Time::timeAsDouble();
    if (now - tappedAt < kLoadSeconds)
        return;
    if (ModeDriver::TapPath("RaidMenu/BtnReturn"))
        return;
    if (ModeDriver::TapPath("BottomBar/BtnFight") ||
        ModeDriver::TapPath("AllButtonMenu/ButtonRoot/BattleMenu/btnMainMenu"))
        tappedAt = now;
}

// The main battle runs (in front or behind the town) with nothing of the line before on the field.
bool InMainBattle() {
    const Data::GameManager* game = Data::GameManager::Instance();
    if (game == nullptr || !game->isGameStart() || game->CurrentMode() != Data::GameMode::Ulmarch ||
        game->IsInNextFloor() || game->IsInHunter() || game->IsInEncounter())
        return false;
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    const auto* screen = global != nullptr ? global->getMenu<Data::SettlementMenuLogic>() : nullptr;
    return screen == nullptr || screen->IsUnpoped();
}

// A battle a new character's login starts (a tutorial, then the first battle): the next lines
// play it, so it is not taken back to the main mode.
bool InLoginBattle() {
    const Data::GameManager* game = Data::GameManager::Instance();
    if (game == nullptr)
        return false;
    const Data::GameMode mode = game->CurrentMode();
    return mode == Data::GameMode::Tutorial || mode == Data::GameMode::Tutorial2 ||
           dynamic_cast<const Data::IGameModeFirstInUlmarch*>(game->_iGameModeProcess) != nullptr;
}

ModeDriver::Finger& InstalledFinger() {
    static ModeDriver::Finger finger;
    return finger;
}

}  // namespace

void ModeDriver::SetFinger(Finger finger) {
    InstalledFinger() = std::move(finger);
}

platform::GameObject* ModeDriver::FindShown(const std::string& path) {
    const Finger& finger = InstalledFinger();
    return finger.Find ? finger.Find(path) : nullptr;
}

bool ModeDriver::Tap(platform::GameObject* target, const std::string& what) {
    static int lastTap = -kTapGapFrames;
    const Finger& finger = InstalledFinger();
    const int now = platform::Time::frameCount();
    if (target == nullptr || !finger.Tap || now - lastTap < kTapGapFrames)
        return false;
    if (!finger.Tap(target, what))
        return false;
    lastTap = now;
    return true;
}

bool ModeDriver::TapPath(const std::string& path) {
    return Tap(FindShown(path), path);
}

TapRoute::TapRoute(std::vector<Step> steps)
    : _steps(std::move(steps)), _since(platform::Time::timeAsDouble()) {}

bool TapRoute::Press() {
    const double now = platform::Time::timeAsDouble();
    while (!Done()) {
        const Step& step = _steps[_next];
        const bool passed =
            (step.skip && step.skip()) || (step.within > 0 && now - _since >= step.within &&
                                           ModeDriver::FindShown(step.path) == nullptr);
        if (!passed)
            break;
        ++_next;
        _since = now;
    }
    if (Done())
        return true;
    if (ModeDriver::TapPath(_steps[_next].path)) {
        if (_steps[_next].tapped)
            _steps[_next].tapped();
        ++_next;
        _since = now;
        return Done();
    }
    if (_next > 0 && now - _since >= kRetrySeconds &&
        ModeDriver::FindShown(_steps[_next].path) == nullptr &&
        ModeDriver::TapPath(_steps[_next - 1].path))
        _since = now;
    return false;
}

std::optional<std::string> TapRoute::Stuck(double seconds) const {
    if (Done() || platform::Time::timeAsDouble() - _since < seconds)
        return std::nullopt;
    return _steps[_next].path + " did not show";
}

void ModeDriver::TapMainBattle() {
    static BattleTaps::BossButtonPace boss;
    if (platform::GameObject* fight = BattleTaps::FightButton())
        Tap(fight, "the town's fight button");
    else if (platform::GameObject* button = boss.Due();
             button != nullptr && Tap(button, "the floor boss's button"))
        boss.Tapped();
}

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
    if (const auto& activity = user.ActivityDatas2()) {
        store.activityTickets = activity->TicketCount()->Value();
        store.activityCleared = activity->RaidSuccess()->Value();
    }
    for (const auto& item : *user.Items()) {
        if (item != nullptr)
            store.items += item->Count()->Value();
    }
    if (const auto& map = user.SearchMapData())
        store.searchFloor = map->Floor()->Value();
    if (const auto& plot = user.PlotData())
        store.branchesFinished = static_cast<std::int64_t>(plot->BranchFinished()->Count());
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
    add("activity-cleared", before.activityCleared, after.activityCleared);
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
    add("branches-finished", before.branchesFinished, after.branchesFinished);
    return text.empty() ? std::string("-") : text;
}

bool ModeDriver::Register(ModeRun run) {
    Registered().push_back(std::move(run));
    return true;
}

bool ModeDriver::Known(std::string_view name) {
    return name == All || Find(name) != nullptr;
}

std::vector<std::string> ModeDriver::Lines(std::string_view mode) {
    if (mode != All)
        return {std::string(mode)};
    // A new character's login starts a tutorial and then the first battle: those lines need the
    // character that has not played them, so they go first.
    static constexpr std::string_view kLoginLines[] = {"tutorial", "tutorial2", "first"};
    std::vector<std::string> lines;
    for (std::string_view early : kLoginLines) {
        if (Find(early) != nullptr)
            lines.emplace_back(early);
    }
    for (const auto& run : Runs()) {
        if (std::find(std::begin(kLoginLines), std::end(kLoginLines), run.name) ==
            std::end(kLoginLines))
            lines.push_back(run.name);
    }
    return lines;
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
    return names + ", " + All;
}

std::optional<bool>& ModeDriver::ReportedResult() {
    static std::optional<bool> result;
    return result;
}

std::optional<std::string>& ModeDriver::SkipReason() {
    static std::optional<std::string> reason;
    return reason;
}

namespace {
bool preparing = false;

// The result the mode shows, whatever mode it is: the driver's verdict on the run.
class DriverFinish final : public Data::BattleDriverTargets {
public:
    void ModeFinished(Data::GameMode, bool won) override { ModeDriver::ReportedResult() = won; }
};

}  // namespace

void ModeDriver::Preparing() {
    preparing = true;
}

ModeDriver::ModeDriver(std::string mode, std::function<bool()> ready, Print print,
                       std::function<void(bool)> done, bool leaveResults)
    : _lines(Lines(mode)),
      _ready(std::move(ready)),
      _print(std::move(print)),
      _done(std::move(done)),
      _leaveResults(leaveResults && _lines.size() == 1),
      _createdAt(platform::Time::timeAsDouble()) {
    ReportedResult().reset();
    Data::BattleDriverTargets::Install(std::make_shared<DriverFinish>());
}

ModeDriver::~ModeDriver() {
    Data::BattleDriverTargets::Install(nullptr);
}

bool ModeDriver::Settled() {
    if (!_finishedAt)
        return true;
    if (InMainBattle() || InLoginBattle()) {
        _finishedAt.reset();
        _takenBack = false;
        return true;
    }
    // A result screen the line before left behind (its mode went on after the finish, as a lost
    // branch task starts again) is closed as the player would, or the main battle never counts
    // as back.
    PressResultScreens();
    if (platform::Time::timeAsDouble() - *_finishedAt >= SettleLimit) {
        if (!_takenBack)
            Flint::FlintLog::Log("play: taking the battle back to the main mode for " +
                                 _lines[_line]);
        _takenBack = true;
        BackToMainBattle();
    }
    if (platform::Time::timeAsDouble() - *_finishedAt >= SettleLimit + TimeLimit) {
        _over = true;
        Flint::FlintLog::LogError("play " + _lines[_line] + ": the main battle never came back");
        _done(false);
    }
    return false;
}

void ModeDriver::Update() {
    if (_over || (_ready && !_ready()) || !Settled())
        return;
    const std::string& mode = _lines[_line];
    const ModeRun* run = Find(mode);
    if (run == nullptr) {
        _over = true;
        _done(false);
        return;
    }
    if (!_before) {
        // A script's fight before this one may still be leaving the field.
        if (_leaveResults && !InMainBattle() &&
            platform::Time::timeAsDouble() - _createdAt < SettleLimit)
            return;
        _before = ModeStore::Read();
        _enteredAt = platform::Time::timeAsDouble();
        ReportedResult().reset();
        SkipReason().reset();
        Flint::FlintLog::Log("play " + mode + ": entering");
        run->enter();
        return;
    }
    std::optional<bool> won;
    // While the line readies the hero in the main battle, a result screen there is the main
    // battle's (a floor boss): closed as a player does, not the line's finish.
    if (!_leaveResults || _readying || preparing) {
        PressResultScreens();
    } else if (const auto* screen = WaitingResultScreen(); screen != nullptr && !SkipReason()) {
        Flint::FlintLog::Log("play " + mode + ": the " +
                             Data::SettlementTypeName(screen->MenuType()) +
                             " result screen waits for the player");
        won = screen->_playWinSound;
    }
    if (!won && run->press && !SkipReason())
        run->press();
    if (!won && !SkipReason())
        won = run->finished(*_before);
    if (won || SkipReason()) {
        Flint::FlintLog::Log("play " + mode + ": finished after " +
                             std::to_string(platform::Time::timeAsDouble() - _enteredAt) +
                             " s of game time");
        if (SkipReason())
            _print("mode=" + mode + " result=skipped " + *SkipReason());
        else
            _print("mode=" + mode + " result=" + (*won ? "win" : "loss") + " " +
                   ModeStore::Changes(*_before, ModeStore::Read()));
        SkipReason().reset();
        _before.reset();
        if (++_line < _lines.size()) {
            _finishedAt = platform::Time::timeAsDouble();
            return;
        }
        _over = true;
        _done(true);
        return;
    }
    _readying = std::exchange(preparing, false);
    if (_readying)
        _enteredAt = platform::Time::timeAsDouble();
    if (platform::Time::timeAsDouble() - _enteredAt >= TimeLimit) {
        _over = true;
        Flint::FlintLog::LogError("play " + mode + ": no finish within " +
                                  std::to_string(static_cast<int>(TimeLimit)) + " s");
        _done(false);
    }
}

}  // namespace Orvex::Debug
