/*
 * Builds the activity raid page once, in onStart, and then lets the player's raid record drive it.
 * Stage and bonus cells are cloned from hidden templates, and a cell's object name carries its
 * index. A click on a stage cell goes through Select, which keeps the cell and sets the start
 * button's state; StartSelected reads the index back from that cell's name and checks the stage
 * again before sending a request. Ticket and bonus widgets follow the record through the callbacks
 * set in Subscribe. The remembered stage sits in file-wide variables in front of a per-player
 * preference.
 */
#include "features/activities/ActivityMenu2Logic.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Configs/MainActivity.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "app/AppSeams.h"
#include "app/MapLoadingProgress.h"
#include "battle/flow/GameManager.h"
#include "data/core/ItemTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/activities/MainActivityTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/shop/TicketType.h"
#include "features/activities/ActivityRequests.h"
#include "features/activities/ActivityWidgets.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserData.h"
#include "state/records/ActivityData2.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Activities {
namespace {

using platform::GameObject;

// Takes eight numbers in placeholder order: month, day, hour and minute of the start, then the
// same four of the end.
constexpr std::int32_t kDatesText = 10311;  // "{0}月{1}日{2:D2}:{3:D2}~{4}月{5}日{6:D2}:{7:D2}"
constexpr std::int32_t kDaysLeftText = 10312;     // "剩余{0}天"
constexpr std::int32_t kOpensText = 10313;        // " 开启"
constexpr std::int32_t kWinsToClaimText = 10314;  // "胜可领取"
constexpr std::int32_t kHeroGainedText = 10315;   // "获得英雄"
constexpr std::int32_t kLockedText = 10316;       // "剧情副本解锁条件未满足"
constexpr std::int32_t kNoTicketText = 10317;     // "门票不足"

// The remembered stage, and the player and raid record it was read for: another player, or the same
// one signed in again (the record is made anew at each sign-in), reads the preference afresh.
std::int32_t cachedStageIndex = -1;
std::uint32_t cachedStagePlayer = 0;
// Weak, so the cache does not keep a former sign-in's record alive; once that record is freed,
// lock() gives null, which cannot equal a live record.
std::weak_ptr<const Data::ActivityData2> cachedStageRecord;

std::uint32_t PlayerId() {
    return Data::UserData::Instance().ID()->Value();
}

const Data::ActivityData2& Raid();

// The cache counts only while the index is set, the player id is the same and the record is the
// same object. Since -1 marks an empty cache, a stored preference of -1 is read again at each
// call.
bool CacheHolds() {
    const auto record = Data::UserData::Instance().ActivityDatas2();
    return cachedStageIndex != -1 && cachedStagePlayer == PlayerId() &&
           cachedStageRecord.lock() == record;
}

void Cache(std::int32_t value) {
    cachedStageIndex = value;
    cachedStagePlayer = PlayerId();
    cachedStageRecord = Data::UserData::Instance().ActivityDatas2();
}

// The player id is the key's suffix, so players sharing a device keep separate stages: id 42 gives
// "ActivityMenu2_LastSelectedStageIndexKey42".
std::string StageKey() {
    return std::string(ActivityMenu2Logic::LASTSELECTEDSTAGEINDEXKEY) + std::to_string(PlayerId());
}

// The raid record; a record filled without one gets it here.
const Data::ActivityData2& Raid() {
    // Bound by reference so that a new record is stored in UserData itself; with a copy, each call
    // would make another one.
    auto& record = Data::UserData::Instance().ActivityDatas2();
    if (!record)
        record = std::make_shared<Data::ActivityData2>();
    return *record;
}

// The first row open now (both ends included), which the whole page reads, stages and stage starts
// included; none when no row is open.
const Config::MainActivityConfig* OpenRow() {
    const auto table = Config::MainActivityTable::Instance();
    return table ? table->OpenRow(Flint::ClientTime::Now()) : nullptr;
}

// The open row, else the first row, for the dates, tickets and bonus steps.
const Config::MainActivityConfig* FirstRow() {
    const auto table = Config::MainActivityTable::Instance();
    return table ? table->RowAt(Flint::ClientTime::Now()) : nullptr;
}

// Accepts a text only if the whole of it is one decimal number that fits 32 bits: "12" gives 12,
// while "", "12a" and "99999999999" give nothing.
std::optional<std::int32_t> ReadInt(std::string_view text) {
    std::int32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

// The templates are switched off before they are copied, so the copy is switched on here. Stage
// cells are identified by this name later.
GameObject* CloneUnder(GameObject* parent, const GameObject* templ, const std::string& name) {
    GameObject* go = platform::ui::UiTools::AddChild(parent, templ);
    go->SetName(name);
    go->GetTransform()->SetLocalScale({1, 1, 1});
    go->SetActive(true);
    return go;
}

// Whether the stage's condition holds for the player; a condition the table lacks is logged and
// keeps the stage locked.
bool ConditionHolds(const Config::ActivityRaidInfo& stage) {
    const auto conditions = Config::UnlockConditionsTable::Instance();
    // Without the table nothing can be evaluated, so only a stage whose unlock id is 0 passes.
    if (!conditions)
        return stage.unlockid() == 0;
    try {
        return conditions->CanUnlock(Data::UserData::Instance(), stage.unlockid(),
                                     std::int64_t{stage.param()});
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("ActivityMenu2Logic: ") + e.what());
        return false;
    }
}

// Whether the stage has opened; a start that does not read keeps it shut.
bool StageOpen(const Config::ActivityRaidInfo& stage, platform::DateTime now) {
    platform::DateTime start;
    if (!platform::DateTime::TryParse(stage.starttime(), start))
        return false;
    return start <= now;
}

// The sprite of one stage reward, by the raid's own reward order: 3 item, 2 supporter artifact,
// 1 supporter; an id the tables lack leaves the icon as it is (logged).
void RewardIcon(GameObject* cell, const Config::ActivityItemReward& reward) {
    auto* icon =
        cell->Find("icon") ? cell->Find("icon")->GetComponent<platform::ui::UiSprite>() : nullptr;
    if (!icon)
        return;
    try {
        switch (reward.itemtype()) {
            case 3:
                if (auto items = Config::ItemTable::Instance())
                    icon->SetSpriteName(
                        Config::ItemTable::GetAni(items->GetItemById(reward.itemid())));
                break;
            case 2:
                if (auto artifacts = Config::SupportArtifactTable::Instance())
                    icon->SetSpriteName(
                        artifacts->GetSupporterArtifactConfig(reward.itemid()).ani());
                break;
            case 1:
                if (auto supporters = Config::SupportTable::Instance())
                    icon->SetSpriteName(supporters->GetSupporterConfigById(reward.itemid()).ani());
                break;
            default:
                break;
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("ActivityMenu2Logic: ") + e.what());
    }
}

}  // namespace

std::int32_t ActivityMenu2Logic::LastSelectedStageIndex() {
    if (!CacheHolds()) {
        // If the preference is absent or not a number, the count of cleared stages is used. With 4
        // cleared (indices 0 to 3) that gives 4, the index of the frontier stage. This fallback is
        // only cached, not written to the preference.
        const auto value = ReadInt(platform::PlayerPrefs::GetString(StageKey()));
        Cache(value ? *value : Raid().RaidSuccess()->Value());
    }
    return cachedStageIndex;
}

void ActivityMenu2Logic::SetLastSelectedStageIndex(std::int32_t value) {
    // Nothing is written for an index the valid cache already holds; otherwise preference and
    // cache change together, so the next read needs no parsing.
    if (CacheHolds() && value == cachedStageIndex)
        return;
    platform::PlayerPrefs::SetString(StageKey(), std::to_string(value));
    Cache(value);
}

void ActivityMenu2Logic::FindWidgets() {
    GameObject* root = GetGameObject();
    auto label = [root](const char* path) -> platform::ui::UiLabel* {
        GameObject* go = root->Find(path);
        return go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
    };
    auto grid = [root](const char* path) -> platform::ui::UiGrid* {
        GameObject* go = root->Find(path);
        return go ? go->GetComponent<platform::ui::UiGrid>() : nullptr;
    };
    _startEndTime = label("startEndTime");
    _remainningTime = label("remainningTime");
    _ticketsCount = label("ticketsCount");
    if (GameObject* bar = root->Find("progressBar"))
        _progressBar = bar->GetComponent<platform::ui::UiProgressBar>();
    _bonusPref = root->Find("bonusPref");
    _stagePref = root->Find("stagePref");
    _bonusGrid = grid("bonus/Grid");
    _stageGrid = grid("stages/Grid");
    _btnGetDailyTickets = root->Find("btnGet");
    _btnStart = root->Find("btnStart");
}

void ActivityMenu2Logic::onStart() {
    UI::MenuBase::onStart();
    // A second run would clone the cells again and add the subscriptions twice.
    if (_started)
        return;
    _started = true;
    FindWidgets();
    if (_bonusPref)
        _bonusPref->SetActive(false);
    if (_stagePref)
        _stagePref->SetActive(false);
    // Order comes from the cell names. With 2 stages cleared the cells are 3000, 3001 and 1002,
    // sorted as 1002, 3000, 3001: the frontier stage leads and the cleared ones follow by index.
    if (_stageGrid)
        _stageGrid->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
    if (const auto* row = FirstRow()) {
        platform::DateTime start;
        platform::DateTime end;
        // Both dates must read before either label is set. An end on the 10th at 12:00, seen on
        // the 7th, lies 3 days and 12 hours after that day's midnight and shows as 3.
        if (platform::DateTime::TryParse(row->starttime(), start) &&
            platform::DateTime::TryParse(row->endtime(), end)) {
            if (_startEndTime)
                _startEndTime->SetText(UI::TranslationManager::FormatById(
                    kDatesText, start.Month(), start.Day(), start.Hour(), start.Minute(),
                    end.Month(), end.Day(), end.Hour(), end.Minute()));
            // Whole days from today's midnight, toward zero.
            if (_remainningTime)
                _remainningTime->SetText(UI::TranslationManager::FormatById(
                    kDaysLeftText, (end - Flint::ClientTime::Today()).Days()));
        } else {
            Flint::FlintLog::LogError("ActivityMenu2Logic: the activity's dates do not read");
        }
        UI::SetTextAt(_btnGetDailyTickets, "count", "x" + std::to_string(row->ticket()));
    }
    // Cells come before Subscribe, because DrawBonus, which the subscriptions call, walks the
    // bonus cells made by BuildBonus.
    BuildStages();
    BuildBonus();
    Subscribe();
}

// Makes the stage cells, then selects one. With 5 stages and 2 cleared, the loop makes 3000, 3001
// and 1002 and stops; with all 5 cleared there is no frontier cell. With no open row no cell is
// made.
void ActivityMenu2Logic::BuildStages() {
    if (!_stageGrid || !_stagePref)
        return;
    const std::int32_t cleared = Raid().RaidSuccess()->Value();
    GameObject* grid = _stageGrid->GetGameObject();
    if (const auto* row = OpenRow()) {
        for (int i = 0; i < row->raid_size(); ++i) {
            const bool done = i < cleared;
            GameObject* cell =
                CloneUnder(grid, _stagePref, std::to_string((done ? 3000 : 1000) + i));
            FillStage(cell, row->raid(i), done);
            if (!done)
                break;
        }
    }
    const std::int32_t remembered = LastSelectedStageIndex();
    GameObject* target = nullptr;
    const auto children = _stageGrid->GetChildList();
    for (platform::Transform* child : children) {
        const auto value = ReadInt(child->GetGameObject()->Name());
        // Modulo 1000 drops the 1000 or 3000 offset, so a stage is found again even if it has been
        // cleared since: 1002 and 3002 both give 2. Stage indices must stay below 1000.
        if (value && *value % 1000 == remembered) {
            target = child->GetGameObject();
            break;
        }
    }
    if (target) {
        // Goes through the listener FillStage attached, so that Select gets the unlocked flag
        // captured for this cell.
        platform::ui::UiEventListener::Get(target)->onClick.Invoke(target);
    } else if (!children.empty()) {
        // The remembered index has no cell, for instance 5 when all 5 stages are cleared. The
        // first child is selected instead, the preference is deleted so that it is not read again,
        // and the cache takes the cleared count.
        GameObject* first = children.front()->GetGameObject();
        platform::ui::UiEventListener::Get(first)->onClick.Invoke(first);
        platform::PlayerPrefs::DeleteKey(StageKey());
        Cache(cleared);
    }
    _stageGrid->Reposition();
}

void ActivityMenu2Logic::FillStage(GameObject* cell, const Config::ActivityRaidInfo& stage,
                                   bool cleared) {
    UI::ShowAt(cell, "free", cleared);
    UI::ShowAt(cell, "plot", !cleared);
    UI::SetTextAt(cell, "name", cleared ? stage.freename() : stage.storyname());
    UI::SetTextAt(cell, "bossName", "");
    UI::SetTextAt(cell, "supporterLv", std::to_string(stage.rank()));
    UI::SetTextAt(cell, "unlockFloor", std::to_string(stage.param()));
    UI::SetTextAt(cell, "unlockDate",
                  stage.starttime() + UI::TranslationManager::GetTransResultById(kOpensText));
    GameObject* pref = cell->Find("Award/pref");
    GameObject* rewardGrid = cell->Find("Award/Grid");
    if (pref && rewardGrid) {
        pref->SetActive(false);
        const auto& rewards = cleared ? stage.freereward() : stage.storyreward();
        for (const auto& reward : rewards) {
            GameObject* copy = CloneUnder(rewardGrid, pref, "reward");
            RewardIcon(copy, reward);
            UI::SetTextAt(copy, "txt", std::to_string(reward.num()));
        }
        if (auto* grid = rewardGrid->GetComponent<platform::ui::UiGrid>())
            grid->Reposition();
    }
    // A cleared stage counts as unlocked here without a test of condition or date; StartSelected
    // still tests both.
    bool unlocked = cleared;
    if (!cleared) {
        const bool condition = ConditionHolds(stage);
        const bool open = StageOpen(stage, Flint::ClientTime::Now());
        unlocked = condition && open;
        if (GameObject* bg = cell->Find("bg/bg")) {
            if (unlocked)
                Flint::FlintExtensions::BeColours(bg);
            else
                Flint::FlintExtensions::BeGray(bg, true);
        }
        // At most one reason is shown, and the condition goes first: with both unmet only the
        // floor appears, and the date appears once the condition holds but the stage has not
        // opened.
        UI::ShowAt(cell, "supporterLv", unlocked);
        UI::ShowAt(cell, "unlockFloor", !condition);
        UI::ShowAt(cell, "unlockDate", condition && !open);
    }
    UI::ShowAt(cell, "select", false);
    // The handler holds weak references, since page or cell may be gone when it runs. The unlocked
    // flag is copied as it stood when the cell was filled.
    platform::WeakRef<ActivityMenu2Logic> self = this;
    platform::WeakRef<GameObject> weakCell = cell;
    platform::ui::UiEventListener::ReplaceClick(cell, [self, weakCell, unlocked] {
        if (self && weakCell)
            self->Select(weakCell.Get(), unlocked);
    });
}

void ActivityMenu2Logic::Select(GameObject* cell, bool unlocked) {
    // The old mark goes off before the new one goes on; in the other order a second click on the
    // same cell would leave it unmarked.
    if (GameObject* last = _lastSelected.Get())
        UI::ShowAt(last, "select", false);
    UI::ShowAt(cell, "select", true);
    _lastSelected = cell;
    _isBtnStartEnable.SetValue(unlocked);
}

// Makes the cells in config order, which DrawBonus relies on when it pairs child i with step i.
// The steps share one supporter, so its sprite is looked up once.
void ActivityMenu2Logic::BuildBonus() {
    const auto* row = FirstRow();
    if (!row || !_bonusGrid || !_bonusPref)
        return;
    std::string sprite;
    if (auto supporters = Config::SupportTable::Instance()) {
        try {
            sprite = supporters->GetSupporterConfigById(row->rewardsupport()).ani();
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("ActivityMenu2Logic: ") + e.what());
        }
    }
    for (int i = 0; i < row->raidreward_size(); ++i) {
        GameObject* cell = CloneUnder(_bonusGrid->GetGameObject(), _bonusPref, std::to_string(i));
        if (GameObject* icon = cell->Find("icon")) {
            if (auto* s = icon->GetComponent<platform::ui::UiSprite>())
                s->SetSpriteName(sprite);
        }
        UI::SetTextAt(cell, "txt",
                      std::to_string(row->raidreward(i)) +
                          UI::TranslationManager::GetTransResultById(kWinsToClaimText));
        if (GameObject* click = cell->Find("click")) {
            // Captures only the step index, not the page, so the reply does not depend on the page
            // still being open. The request names the step by index, not by its number of wins.
            platform::ui::UiEventListener::ReplaceClick(click, [i] {
                auto* rest = Net::OXRestClient::Instance();
                if (!rest)
                    return;
                Activities::Activity2_GetFreeSuccessReward(
                    *rest, i,
                    [](const Message::CommonMsgWithParam&, const Data::SupporterProto* supporter,
                       const Data::SuperfluousSupporterProto* spare) {
                        const std::string title =
                            UI::TranslationManager::GetTransResultById(kHeroGainedText);
                        if (spare) {
                            std::vector<Data::SuperfluousSupporterProto> list{*spare};
                            UI::KZExtensions::PopReward(title, nullptr, nullptr, &list, nullptr,
                                                        nullptr);
                        }
                        if (supporter) {
                            std::vector<Data::SupporterProto> list{*supporter};
                            UI::KZExtensions::PopReward(title, nullptr, &list, nullptr, nullptr,
                                                        nullptr);
                        }
                    });
            });
        }
    }
    _bonusGrid->Reposition();
}

// Redraws the progress bar and the claim marks from the record. With steps 5, 10 and 20 and 8 wins
// the bar stands at 8 / 20 = 0.4 and reads "8/20", and only the first step can be claimed, if it
// has not been taken yet.
void ActivityMenu2Logic::DrawBonus() {
    const auto* row = FirstRow();
    if (!row)
        return;
    const std::int32_t wins = Raid().FreeSuccessCount()->Value();
    const std::int32_t claimed = Raid().BonusRewardGet()->Value();
    std::int32_t top = 0;
    for (std::int32_t step : row->raidreward())
        top = std::max(top, step);
    if (_progressBar) {
        // The bar is capped at 1 while the text keeps the real count: 25 wins read "25/20". A top
        // of 0 gives an empty bar rather than a division by zero.
        _progressBar->SetValue(top > 0 ? std::min(1.0f, static_cast<float>(wins) / top) : 0.0f);
        if (GameObject* txt = _progressBar->GetGameObject()->Find("txt")) {
            if (auto* label = txt->GetComponent<platform::ui::UiLabel>())
                label->SetText(std::to_string(wins) + "/" + std::to_string(top));
        }
    }
    if (!_bonusGrid)
        return;
    platform::Transform* grid = _bonusGrid->GetTransform();
    for (int i = 0; i < row->raidreward_size() && i < grid->ChildCount(); ++i) {
        // Bit i of claimed marks step i as taken: 5 is binary 101, so steps 0 and 2 are gone and
        // step 1 is open if the wins reach it. The index test comes first to keep 1 << i out of
        // the sign bit; steps from 31 up are judged by wins alone.
        const bool claimable = wins >= row->raidreward(i) && (i >= 31 || (claimed & (1 << i)) == 0);
        UI::ShowAt(grid->GetChild(i)->GetGameObject(), "click", claimable);
    }
}

// The ticket count, bonus progress and button colours are drawn from these callbacks and nowhere
// else in this class. The handles are kept in _subscriptions so that OnDestroy can end them.
void ActivityMenu2Logic::Subscribe() {
    platform::WeakRef<ActivityMenu2Logic> self = this;
    const auto& raid = Raid();
    _subscriptions.Add(raid.IsTicketGet()->Subscribe([self](bool taken) {
        if (!self || !self->_btnGetDailyTickets)
            return;
        if (taken)
            UI::GreyButton(self->_btnGetDailyTickets);
        else
            UI::ColourBigButton(self->_btnGetDailyTickets);
    }));
    _subscriptions.Add(raid.TicketCount()->Subscribe([self](std::int32_t count) {
        if (self && self->_ticketsCount)
            self->_ticketsCount->SetText(std::to_string(count));
    }));
    // Ignores the value it is given, because DrawBonus needs both the win count and the claimed
    // bits and reads them from the record.
    auto bonus = [self](std::int32_t) {
        if (self)
            self->DrawBonus();
    };
    _subscriptions.Add(raid.FreeSuccessCount()->Subscribe(bonus));
    _subscriptions.Add(raid.BonusRewardGet()->Subscribe(bonus));
    _subscriptions.Add(_isBtnStartEnable.Subscribe([self](bool enabled) {
        if (!self || !self->_btnStart)
            return;
        if (enabled)
            UI::ColourBigButton(self->_btnStart);
        else
            UI::GreyButton(self->_btnStart);
    }));
}

void ActivityMenu2Logic::OnBtnClick(GameObject* btn) {
    if (!btn)
        return;
    const std::string& name = btn->Name();
    if (name == "btnBack") {
        unpopMe();
    } else if (name == "btnStart") {
        StartSelected();
    } else if (name == "btnTickets") {
        BuyTickets();
    } else if (name == "btnGet") {
        if (auto* rest = Net::OXRestClient::Instance())
            Activities::Activity2_GetDailyTicket(*rest, {});
    }
}

// Decides again at the moment of the press, since the row may have closed or a start time passed
// after the cells were built. A missing selection, row or index ends without a message.
void ActivityMenu2Logic::StartSelected() {
    GameObject* selected = _lastSelected.Get();
    if (!selected)
        return;
    const auto parsed = ReadInt(selected->Name());
    if (!parsed) {
        Flint::FlintLog::LogError("ActivityMenu2Logic: last select name err: " + selected->Name());
        return;
    }
    const std::int32_t index = *parsed % 1000;
    const auto* row = OpenRow();
    if (!row || index >= row->raid_size())
        return;
    const auto& stage = row->raid(index);
    if (!ConditionHolds(stage) || !StageOpen(stage, Flint::ClientTime::Now())) {
        Data::StateTargets::Current().PopFloatingBar(
            UI::TranslationManager::GetTransResultById(kLockedText));
        return;
    }
    // Remembered before the request, so the choice is kept even if the start is refused.
    SetLastSelectedStageIndex(index);
    auto* game = Data::GameManager::Instance();
    // An activity battle left in the background is resumed and the page closes; no start request
    // is sent.
    if (game && game->isRunBackGround() && game->CurrentMode() == Data::GameMode::Activity) {
        game->restoreGame();
        unpopMe();
        return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        return;
    platform::WeakRef<ActivityMenu2Logic> self = this;
    Activities::Activity2_StartChallenge(
        *rest, index, [self, index](const Message::CommonMsgWithParam& reply) {
            if (!reply.success()) {
                Data::StateTargets::Current().PopFloatingBar(
                    UI::TranslationManager::GetTransResultById(kNoTicketText));
                return;
            }
            // A coroutine lambda's captures live in the lambda object, which is gone after this
            // statement, while the routine goes on past its first wait. Page and index are
            // therefore passed as parameters, which are copied into the coroutine's own frame.
            platform::RoutineRunner::Main().StartCoroutine(
                [](platform::WeakRef<ActivityMenu2Logic> page,
                   std::int32_t stageIndex) -> platform::Routine {
                    platform::Task<Data::GameManager::Progress> opening =
                        App::OpenMapLoadingProgress();
                    Data::GameManager::Progress progress = co_await opening;
                    // Looked up after the wait, not before it. The battle is started first and the
                    // page closed second, if it still exists by then.
                    if (auto* manager = Data::GameManager::Instance())
                        manager->StartGameActivity(stageIndex, std::move(progress));
                    if (page)
                        page->unpopMe();
                }(self, index));
        });
}

void ActivityMenu2Logic::BuyTickets() {
    UI::UIManager* group = GroupController.Get();
    if (!group)
        group = UI::UIManager::BaseInstance();
    if (!group)
        return;
    // Takes the group as a parameter for the same reason as the routine in StartSelected. Nothing
    // is bought unless the awaited dialog returns true.
    platform::RoutineRunner::Main().StartCoroutine([](UI::UIManager* menus) -> platform::Routine {
        platform::Task<bool> confirmed = UI::MenuBaseExtensions::ShowBuyTicket(
            *menus, static_cast<std::int32_t>(Config::TicketType::Activity2), 0);
        if (!co_await confirmed)
            co_return;
        if (auto* rest = Net::OXRestClient::Instance())
            Activities::Activity2_BuyTicket(*rest, 1, {});
    }(group));
}

void ActivityMenu2Logic::OnDestroy() {
    _subscriptions.Dispose();
    UI::MenuBase::OnDestroy();
}

}  // namespace Orvex::Activities
