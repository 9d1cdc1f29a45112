/*
 * Drives the boss-fight menu: it picks a boss and one of three difficulties, draws them from the
 * config tables and the player's progress, and turns the action button into a battle or a sweep.
 * OnAwake finds the layout's parts, Init chooses the opening boss and subscribes the counter, and
 * paging and tab clicks both end in InitStage, which redraws. The selection lives in _currentStage
 * and _currentDifficulty, and both must be set before InitStage, because the progress and config
 * lookups read them. Battle and sweep both send EnterBossFight; its reply changes the player's
 * state, and the counter follows that state.
 */
#include "features/modes/bossfight/MonsterFestivalMenu.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Messages/PlayMethodMsg.pb.h"
#include "app/AppSeams.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "battle/results/ResultScreens.h"
#include "battle/results/SettlementType.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "data/core/SystemLimitManager.h"
#include "data/hero/SkillTable.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/shop/TicketType.h"
#include "features/gear/equipment/EquipItem.h"
#include "features/hero/ChooseLoadout.h"
#include "features/hero/SkillBox.h"
#include "battle/flow/StartAfterMapLoading.h"
#include "framework/AtlasManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/BossFightData.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemInfoLogic.h"
#include "features/modes/bossfight/BossFightEntryRequests.h"

namespace Orvex::BossFight {
namespace {

using Config::BossFightConfigTable;
using Data::UserData;
using platform::GameObject;
using UI::TranslationManager;

// These are translation ids: two captions for the counter, two for the action button, and a
// pattern for the lock line that takes the unmet condition's description.
constexpr std::int32_t kChancesText = 10509;
constexpr std::int32_t kTicketsText = 10510;
constexpr std::int32_t kSweepText = 10511;
constexpr std::int32_t kChallengeText = 10512;
constexpr std::int32_t kLockedText = 10513;
// The daily task that Sweep moves on by one after an accepted reply.
constexpr std::uint32_t kBossFightDailyTask = 7;

void FestivalSprite(GameObject* root, const char* path, const std::string& name) {
    if (auto* sprite = UI::PartAt<platform::ui::UiSprite>(root, path))
        sprite->SetSpriteName(name);
}

// The chain has no null test, so it relies on GetItemSafely giving an item to read even when the
// player holds no tickets.
std::int64_t Tickets() {
    return UserData::Instance()
        .GetItemSafely(Config::ConfigsExtensions::MONSTER_TICKET_ID)
        ->Count()
        ->Value();
}

// Cell i of `grid`: an existing child, else a clone of `pref` added to the grid.
GameObject* FestivalCell(platform::ui::UiGrid* grid, GameObject* pref, int i) {
    // Callers count i up from 0, so at most one cell is missing at a time: with three children, i
    // = 3 clones a fourth, which then is child 3. Surplus cells are hidden by the callers, not
    // destroyed, and are used again for the next boss.
    platform::Transform* t = grid->GetGameObject()->GetTransform();
    if (i < t->ChildCount())
        return t->GetChild(i)->GetGameObject();
    GameObject* cell = GameObject::Instantiate(pref, grid->GetGameObject());
    // The clone is set to full size, whatever scale it took from the template or from being put
    // under the grid.
    cell->GetTransform()->SetLocalScale({1, 1, 1});
    return cell;
}

}  // namespace

// The paths must match the names BuildMonsterFestival gives its objects. Renaming one there
// without changing it here leaves the member null, and much of the drawing code then skips that
// part without an error.
void MonsterFestivalMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    // The array index is the difficulty itself, and OnBtnClick reads the same number back from the
    // tab's name.
    for (int d = 0; d < 3; ++d)
        Difficulties[d] = root->Find("Difficulties/d" + std::to_string(d));
    RewardGrid = UI::PartAt<platform::ui::UiGrid>(root, "Rewards");
    RewardPref = root->Find("RewardPref");
    SkillGrid = UI::PartAt<platform::ui::UiGrid>(root, "Boss/Skills");
    MonsterSkillPref = root->Find("Boss/SkillPref");
    ViewHolder = root->Find("Boss/ViewHolder");
    MonsterName = UI::PartAt<platform::ui::UiLabel>(root, "Boss/MonsterName");
    MonsterLv = UI::PartAt<platform::ui::UiLabel>(root, "Boss/MonsterLv");
    RequreATK = UI::PartAt<platform::ui::UiLabel>(root, "Boss/RequreATK");
    Desc = UI::PartAt<platform::ui::UiLabel>(root, "Boss/Desc");
    _property = UI::PartAt<platform::ui::UiLabel>(root, "Boss/Property");
    _propertysp = UI::PartAt<platform::ui::UiSprite>(root, "Boss/PropertySp");
    _race = UI::PartAt<platform::ui::UiLabel>(root, "Boss/Race");
    _racesp = UI::PartAt<platform::ui::UiSprite>(root, "Boss/RaceSp");
    _extraSkill = UI::PartAt<Hero::SkillBox>(root, "Boss/ExtraSkill");
    MonsterIndex = UI::PartAt<platform::ui::UiLabel>(root, "MonsterIndex");
    LvLock = UI::PartAt<platform::ui::UiLabel>(root, "LvLock");
    BtnChallenge = root->Find("BtnChallenge");
    // The caption is looked up below the button, not below the root, so BtnChallenge has to be
    // found first.
    _txtBtnChallenge = UI::PartAt<platform::ui::UiLabel>(BtnChallenge, "txt");
    _btnReturn = root->Find("btnReturn");
    _btnAdd = root->Find("btnAdd");
    _ticketName = UI::PartAt<platform::ui::UiLabel>(root, "Ticket/Name");
    _ticketCount = UI::PartAt<platform::ui::UiLabel>(root, "Ticket/Count");
    NewMonsterRedPoint = root->Find("NewMonsterRedPoint");
}

// The two templates exist to be cloned and are not shown themselves. A clone of a hidden template
// starts hidden, so the drawing code activates the cells it uses.
void MonsterFestivalMenuLogic::onStart() {
    UI::MenuBase::onStart();
    UI::Show(RewardPref, false);
    UI::Show(MonsterSkillPref, false);
}

// The subscriptions end before the base class tears the menu down, so that no change of chances or
// tickets redraws a counter that is going away.
void MonsterFestivalMenuLogic::OnDestroy() {
    _lifetime.Dispose();
    UI::MenuBase::OnDestroy();
}

platform::Routine MonsterFestivalMenuLogic::Init() {
    // Subscriptions and count from an earlier opening are dropped first. Otherwise, a second
    // opening would redraw the counter twice per change and add to the old count.
    _lifetime.Clear();
    _bossCount = 0;
    const auto table = BossFightConfigTable::Instance();
    if (table) {
        // With ids 1 to 30 and a limit of 20 the count is 20. Paging uses this count as the last
        // boss id, so the ids are expected to run from 1 without gaps.
        const std::uint32_t limit = Config::SystemLimitManager::GetMaxMonsterFestivalId();
        for (const auto& entry : table->Contents())
            if (entry.key() <= limit)
                ++_bossCount;
    }
    // This is a copy of the flags as they stand at opening. InitStage reports a boss as seen to
    // the player's data but leaves the copy alone, so the red point returns when paging back
    // during the same opening. A null flag counts as not new.
    _newMonsterRedPoint.clear();
    for (const auto& [id, flag] : UserData::Instance().MonsterFestivalNewMonsterObservable())
        _newMonsterRedPoint[id] = flag && flag->Value();
    // The flags must be copied before this call, which looks for a new boss among them. The
    // difficulty comes after it, because its progress lookup is made for _currentStage.
    ChooseInitialBoss();
    _currentDifficulty = GetAvailableDifficulty();
    _currentStage = std::clamp<std::uint32_t>(_currentStage, 1, MaxShownAtOpening);
    // InitStage marks the chosen tab but does not unmark the others, so marks left from an earlier
    // opening are removed here.
    for (std::uint32_t d = 0; d < 3; ++d)
        ShowSelect(d, false);
    InitStage(_currentStage);

    // The subscriptions hold the menu weakly, so a change that arrives after it is gone does
    // nothing. The callback's generic parameter lets it serve both the chances and the ticket
    // count, whose value types differ.
    platform::WeakRef<MonsterFestivalMenuLogic> self = this;
    const auto redraw = [self](auto) {
        if (self)
            self->DrawCounter();
    };
    UserData& user = UserData::Instance();
    _lifetime.Add(user.BossFightChance()->Subscribe(redraw));
    _lifetime.Add(user.GetItemSafely(Config::ConfigsExtensions::MONSTER_TICKET_ID)
                      ->Count()
                      ->Subscribe(redraw));
    co_await UI::MenuBase::Init();
}

// The opening boss is chosen in this order: the table's first entry on a player's first visit,
// then a boss flagged as new, then the highest unlocked one. If none applies, _currentStage stays
// as it was.
void MonsterFestivalMenuLogic::ChooseInitialBoss() {
    const auto table = BossFightConfigTable::Instance();
    if (!table || table->Contents().empty())
        return;
    // The key ends in the player's id, so two players on one device each get their own first
    // visit.
    const std::string key =
        std::string(MonsterFestivalFirstOpen) + std::to_string(UserData::Instance().ID()->Value());
    if (!platform::PlayerPrefs::HasKey(key)) {
        platform::PlayerPrefs::SetInt(key, 1);
        _currentStage = table->Contents().begin()->key();
        return;
    }
    // The first flagged boss in the container's order wins. Its unlock conditions are not asked
    // here; if it is locked, InitStage shows the lock line for it.
    for (const auto& [id, isNew] : _newMonsterRedPoint) {
        if (isNew) {
            _currentStage = id;
            return;
        }
    }
    // The table need not be sorted, since the largest fitting id is kept. With 1 to 3 unlocked and
    // 4 locked the result is 3. Conditions are evaluated last, just for ids that could still win,
    // and 0 stands for none found.
    const std::uint32_t limit = Config::SystemLimitManager::GetMaxMonsterFestivalId();
    std::uint32_t best = 0;
    for (const auto& entry : table->Contents())
        if (entry.key() <= limit && entry.key() > best && IsUnlocked(entry.value()))
            best = entry.key();
    if (best != 0)
        _currentStage = best;
}

// The conditions must hold together, so an empty list counts as unlocked. A table that is not
// loaded or a lookup that throws counts as locked, which keeps a doubtful boss closed.
bool MonsterFestivalMenuLogic::IsUnlocked(const Config::OneBossConfig& row) const {
    const auto table = BossFightConfigTable::Instance();
    const auto conditions = Config::UnlockConditionsTable::Instance();
    if (!table || !conditions)
        return false;
    try {
        for (const auto& [id, value] : table->GetUnlockConditions(row))
            if (!conditions->CanUnlock(UserData::Instance(), id, value))
                return false;
        return true;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("MonsterFestival: ") + e.what());
        return false;
    }
}

// An empty result means that nothing is recorded for the boss on show, which differs from a
// recorded 0. Drawing treats the two alike, while the challenge button requires a recorded value
// before it sweeps.
std::optional<std::int32_t> MonsterFestivalMenuLogic::Progress() const {
    const auto* held = UserData::Instance().BossFightData()->Contents()->Find(_currentStage);
    if (held == nullptr || !*held)
        return std::nullopt;
    return (*held)->Value();
}

std::uint32_t MonsterFestivalMenuLogic::GetAvailableDifficulty() const {
    const auto p = Progress();
    if (!p)
        return 0;
    // The progress is the number of difficulties cleared, so it is also the index of the next one
    // to fight: 1 selects the second tab. After three clears the value 3 is held at 2, the last
    // tab.
    return static_cast<std::uint32_t>(std::clamp(*p, 0, 2));
}

void MonsterFestivalMenuLogic::DrawCounter() {
    const std::int32_t chances = UserData::Instance().BossFightChance()->Value();
    const std::int64_t tickets = Tickets();
    // Tickets are shown once the chances are used up. With 2 chances and 4 tickets the counter
    // shows the chances; with 0 and 4 it shows the tickets; with 0 and 0 it shows zero chances.
    if (chances < 1 && tickets != 0) {
        UI::SetText(_ticketName, TranslationManager::GetTransResultById(kTicketsText));
        UI::SetText(_ticketCount, std::to_string(tickets));
    } else {
        UI::SetText(_ticketName, TranslationManager::GetTransResultById(kChancesText));
        UI::SetText(_ticketCount, std::to_string(chances) + "/" + std::to_string(BaseChances));
    }
    // Buying is offered when neither a chance nor a ticket is left.
    UI::Show(_btnAdd, chances == 0 && tickets == 0);
}

void MonsterFestivalMenuLogic::ShowSelect(std::uint32_t difficulty, bool shown) {
    if (difficulty < 3 && Difficulties[difficulty] != nullptr)
        UI::Show(Difficulties[difficulty]->Find("Select"), shown);
}

void MonsterFestivalMenuLogic::InitStage(std::uint32_t bossIndex) {
    const auto table = BossFightConfigTable::Instance();
    if (!table)
        return;
    try {
        // A pointer to the table's row is kept, not a copy, so the row must stay in place while
        // the menu uses it. A failed lookup is logged and ends the redraw before any label
        // changes.
        _oneBossConfig = &table->GetBossConfigById(bossIndex);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("MonsterFestival: ") + e.what());
        return;
    }
    _currentStage = bossIndex;
    UI::SetText(MonsterIndex, std::to_string(bossIndex) + "/" + std::to_string(_bossCount));
    UI::SetText(Desc, table->GetBossDescription(*_oneBossConfig));
    // The red point is drawn from the copy made in Init, and the boss is then reported to the
    // player's data as seen.
    const auto flagged = _newMonsterRedPoint.find(bossIndex);
    UI::Show(NewMonsterRedPoint, flagged != _newMonsterRedPoint.end() && flagged->second);
    UserData::Instance().UpdateMonsterFestivalNewMonster(bossIndex);

    const bool unlocked = IsUnlocked(*_oneBossConfig);
    UI::Show(LvLock ? LvLock->GetGameObject() : nullptr, !unlocked);
    if (unlocked) {
        // A boss without recorded progress is drawn like one with 0. A tab is open when its index
        // does not exceed the progress: at 1, the first two are open and the third shows its lock.
        const std::int32_t p = Progress().value_or(0);
        for (int d = 0; d < 3; ++d) {
            if (Difficulties[d] == nullptr)
                continue;
            UI::Show(Difficulties[d]->Find("lock"), p < d);
            UI::Show(Difficulties[d]->Find("bg1"), p >= d);
        }
        UI::Show(BtnChallenge, true);
        const auto d = static_cast<std::int32_t>(_currentDifficulty);
        // The difficulty equal to the progress is the next to beat and is offered as a challenge;
        // a lower one is already cleared and is offered as a sweep. At progress 2 the first two
        // tabs sweep and the third challenges. OnBtnChallengeClicked decides by the same
        // comparison, so the two must change together.
        if (p >= 0 && d <= p) {
            UI::SetText(_txtBtnChallenge, TranslationManager::GetTransResultById(
                                              d == p ? kChallengeText : kSweepText));
            FestivalSprite(BtnChallenge, "bg", d == p ? "btn2" : "btn3");
            // The same button may have been greyed for a difficulty that was not open yet, so its
            // colours are brought back here.
            Flint::FlintExtensions::BeColours(BtnChallenge);
            UI::BeBigBtn(BtnChallenge);
        } else {
            // A difficulty beyond the progress can be looked at but not fought: the button keeps
            // the challenge caption, turns grey and is disabled.
            UI::SetText(_txtBtnChallenge, TranslationManager::GetTransResultById(kChallengeText));
            Flint::FlintExtensions::BeGray(BtnChallenge, false);
            UI::Begray(BtnChallenge);
            if (auto* button =
                    BtnChallenge ? BtnChallenge->GetComponent<platform::ui::UiButton>() : nullptr)
                button->SetEnabled(false);
        }
    } else {
        // A locked boss closes its three tabs whatever progress is recorded, and the action button
        // is hidden rather than greyed.
        for (GameObject* tab : Difficulties) {
            if (tab == nullptr)
                continue;
            UI::Show(tab->Find("lock"), true);
            UI::Show(tab->Find("bg1"), false);
        }
        const auto conditions = Config::UnlockConditionsTable::Instance();
        if (conditions) {
            try {
                // One line of text has room for one reason, so the search stops at the first
                // condition the player does not meet.
                for (const auto& [id, value] : table->GetUnlockConditions(*_oneBossConfig)) {
                    if (conditions->CanUnlock(UserData::Instance(), id, value))
                        continue;
                    UI::SetText(LvLock,
                                TranslationManager::FormatById(
                                    kLockedText, conditions->GetUnlockDescription(id, value)));
                    break;
                }
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("MonsterFestival: ") + e.what());
            }
        }
        UI::Show(BtnChallenge, false);
    }
    ShowSelect(_currentDifficulty, true);
    try {
        // The model is loaded again when the boss changes, not when another difficulty of the same
        // boss is chosen. _bossIndex is updated after the call, so if drawing throws, the next
        // redraw still sees a change and tries the model again.
        InitBossInfo(bossIndex != _bossIndex);
        _bossIndex = bossIndex;
        InitReward();
    } catch (const std::exception& e) {
        // A boss without the difficulty on show: the table's error, the menu stays.
        Flint::FlintLog::LogError(std::string("MonsterFestival: ") + e.what());
    }
}

// This picks the config row for the player's level and the chosen difficulty. It throws when there
// is none; InitBossInfo and InitReward let that pass to InitStage, which logs it.
const Config::OneBossConfig::BossDifficultyConfig& MonsterFestivalMenuLogic::GetOneBossConfig()
    const {
    if (_oneBossConfig == nullptr || _oneBossConfig->boss().empty())
        throw std::runtime_error("没有Id为" + std::to_string(_currentStage) + "的boss信息");
    // The first group is the fallback, and a group replaces it when its level equals the player's
    // exactly. With groups for 10 and 20, a player at 15 gets the first one.
    const auto* entry = &_oneBossConfig->boss(0);
    const std::uint32_t level = UserData::Instance().Level()->Value();
    for (const auto& group : _oneBossConfig->boss())
        if (group.lv() == level) {
            entry = &group;
            break;
        }
    // The difficulty is an index into the group, and a boss may have fewer than three, so the
    // range is checked before the access.
    if (static_cast<int>(_currentDifficulty) >= entry->bossgroup_size())
        throw std::runtime_error("没有难度为" + std::to_string(_currentDifficulty) + " id为" +
                                 std::to_string(_currentStage) + "的boss信息");
    return entry->bossgroup(static_cast<int>(_currentDifficulty));
}

void MonsterFestivalMenuLogic::InitBossInfo(bool changeBossView) {
    const auto& c = GetOneBossConfig();
    const auto monsters = Config::MonsterPropertyTable::Instance();
    if (!monsters)
        throw std::runtime_error("the monster table is not loaded");
    const auto& m = monsters->GetMonsterPropertyById(c.bossid());
    UI::SetText(MonsterName, monsters->GetName(m));
    UI::SetText(MonsterLv, std::to_string(c.bossrank()));
    UI::SetText(RequreATK, std::to_string(c.battlepoint()));
    const auto element = Config::MonsterPropertyTable::GetElementType(m);
    UI::SetText(_property, Config::ConfigsExtensions::GetChNameByElementType(element));
    if (_propertysp != nullptr)
        _propertysp->SetSpriteName(Config::ConfigsExtensions::GetNameByElementType(element));
    const auto racial = Config::MonsterPropertyTable::GetRacial(m);
    if (_racesp != nullptr)
        _racesp->SetSpriteName(Config::ConfigsExtensions::GetSpriteNameByRacialType(racial));
    UI::SetText(_race, Config::ConfigsExtensions::ToSpecialString(racial));

    const auto extra = BossFightConfigTable::GetBossExtraSkill(c);
    if (_extraSkill != nullptr) {
        // An empty list and a leading 0 both mean that the boss has no extra skill, and the box is
        // then hidden so that it does not keep the previous boss's text.
        const bool shown = !extra.empty() && extra.front() != 0;
        UI::Show(_extraSkill->GetGameObject(), shown);
        if (shown)
            _extraSkill->SetDescription(extra.front(), {}, 1);
    }

    if (SkillGrid != nullptr && MonsterSkillPref != nullptr) {
        const auto skills = Config::SkillTable::Instance();
        const int count = m.skill_size();
        // The loop covers old cells as well as new skills. With five cells and three skills the
        // last two are hidden; with two cells and three skills one is cloned.
        const int n = std::max(SkillGrid->GetGameObject()->GetTransform()->ChildCount(), count);
        for (int i = 0; i < n; ++i) {
            GameObject* cell = FestivalCell(SkillGrid, MonsterSkillPref, i);
            // When the skill table is not loaded, the cells are hidden as if the boss had no
            // skills, and the rest of the panel is still drawn.
            if (i >= count || !skills) {
                cell->SetActive(false);
                continue;
            }
            cell->SetActive(true);
            const auto& skill = skills->GetSkillInfoById(m.skill(i).skillid());
            const std::string name = skills->GetName(skill);
            const std::string icon = Config::SkillTable::GetIconName(skill);
            UI::SetText(UI::PartAt<platform::ui::UiLabel>(cell, "name"), name);
            if (auto* atlases = Flint::AtlasManager::Instance())
                if (auto* sprite = UI::PartAt<platform::ui::UiSprite>(cell, "icon"))
                    atlases->SetSpriteBySkillSpriteName(icon, sprite);
            auto* bg = cell->GetComponent<platform::ui::UiSprite>();
            const std::string bgName = bg != nullptr ? bg->SpriteName() : std::string();
            const std::string desc = skills->GetDescription(skill, 1, 1);
            const std::string cd =
                platform::SafeFormat("{0}", Config::SkillTable::GetCoolDown(skill));
            // The popup is given a localization term made from the skill's own name field, not the
            // name drawn on the cell.
            const std::string term = Flint::FlintExtensions::ToLocalization(skill.name());
            // Cells are used again for other bosses, so the handler is replaced; adding one would
            // leave the former skill's popup attached too. The texts are captured by value, so a
            // later press does not depend on the table row.
            platform::ui::UiEventListener::Get(cell)->onPress.Replace(
                [icon, bgName, term, desc, cd](GameObject* go, bool) {
                    UI::ItemInfoLogic::ShowSkillInfo(go, icon, bgName, term, desc, cd);
                });
        }
        // The cells are laid out once the loop has settled which of them are shown.
        SkillGrid->Reposition();
    }

    if (changeBossView && ViewHolder != nullptr) {
        auto* global = UI::GlobalMenuUIGroupManager::Instance();
        auto* main = UI::MainMenuUIGroupManager::Instance();
        if (global != nullptr) {
            // The model loads in a routine of its own, so the texts do not wait for it. The main
            // menu group runs it when there is one, otherwise this menu does.
            platform::Routine view = global->InitBossView(c.bossid(), ViewHolder->GetTransform());
            if (main != nullptr)
                main->StartCoroutine(std::move(view));
            else
                StartCoroutine(std::move(view));
        }
    }
}

void MonsterFestivalMenuLogic::InitReward() {
    if (RewardGrid == nullptr || RewardPref == nullptr)
        return;
    const auto& c = GetOneBossConfig();
    const auto items = Config::ItemTable::Instance();
    const int count = c.reward_size();
    // As with the skills, old cells beyond the new count are visited too, so that they can be
    // hidden.
    const int n = std::max(RewardGrid->GetGameObject()->GetTransform()->ChildCount(), count);
    for (int i = 0; i < n; ++i) {
        GameObject* cell = FestivalCell(RewardGrid, RewardPref, i);
        if (i >= count) {
            cell->SetActive(false);
            continue;
        }
        const std::uint32_t itemId = c.reward(i).itemid();
        cell->SetActive(true);
        cell->SetName(std::to_string(itemId));
        // The try covers a single cell, so an item missing from the table costs its icon and not
        // the rewards after it. The cell stays visible and still gets its press handler.
        try {
            if (!items)
                throw std::runtime_error("the item table is not loaded");
            const auto& item = items->GetItemById(itemId);
            FestivalSprite(cell, "icon", Config::ItemTable::GetAni(item));
            if (auto* frame = cell->GetComponent<platform::ui::UiSprite>())
                frame->SetSpriteName(
                    Equipment::EquipItem::GetBgName(Config::ItemTable::GetRank(item)));
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());
            Flint::FlintLog::LogError("没有配置ItemId = " + std::to_string(itemId) +
                                      " 的物品，掉落图标不能显示");
            // The cell may have shown another item before, so the icon is cleared rather than left
            // with the wrong picture.
            FestivalSprite(cell, "icon", "");
        }
        // The handler is replaced because the cell may carry one for an earlier item. It keeps
        // just the item id and looks at the item when pressed.
        platform::ui::UiEventListener::Get(cell)->onPress.Replace(
            [itemId](GameObject* go, bool) { UI::ItemInfoLogic::ShowItemInfo(go, itemId); });
    }
    RewardGrid->Reposition();
}

void MonsterFestivalMenuLogic::OnBtnClick(GameObject* btn) {
    UI::MenuBase::OnBtnClick(btn);
    if (btn == nullptr)
        return;
    // Buttons held as members are compared by pointer; paging arrows and difficulty tabs are told
    // apart by their object names, which must therefore match the layout.
    if (btn == _btnReturn) {
        unpopMe();
        return;
    }
    if (btn == _btnAdd) {
        StartCoroutine(PopAddBossFightChanceMenu());
        return;
    }
    if (btn == BtnChallenge) {
        OnBtnChallengeClicked();
        return;
    }
    const std::string& name = btn->Name();
    if (name == "btnPre" || name == "btnNext") {
        // Paging stops at 1 and at the boss count, without wrapping around. The stage is unsigned,
        // so going below 1 is ruled out before the decrement; it is widened to a signed type for
        // the comparison with the count.
        if (name == "btnPre" ? _currentStage <= 1
                             : static_cast<std::int64_t>(_currentStage) >= _bossCount)
            return;
        // The old tab is unmarked while _currentDifficulty still names it, because InitStage marks
        // just the new one.
        ShowSelect(_currentDifficulty, false);
        if (name == "btnPre")
            --_currentStage;
        else
            ++_currentStage;
        // Progress is kept per boss, so the difficulty is chosen anew after the stage has changed
        // and before it is drawn.
        _currentDifficulty = GetAvailableDifficulty();
        InitStage(_currentStage);
        return;
    }
    // The name must be exactly d0, d1 or d2, and its digit is the difficulty: d2 gives 2. Tapping
    // the tab already chosen changes nothing and skips the redraw.
    if (name.size() == 2 && name[0] == 'd' && name[1] >= '0' && name[1] <= '2') {
        const auto d = static_cast<std::uint32_t>(name[1] - '0');
        if (d == _currentDifficulty)
            return;
        ShowSelect(_currentDifficulty, false);
        ShowSelect(d, true);
        // A tab that is not open yet can be chosen as well, so the player can see its boss and
        // rewards; InitStage then disables the action button.
        _currentDifficulty = d;
        InitStage(_currentStage);
    }
}

void MonsterFestivalMenuLogic::OnBtnChallengeClicked() {
    const std::uint32_t code =
        BossFightConfigTable::GetFightCode(_currentStage, _currentDifficulty);
    const auto p = Progress();
    // A difficulty below the progress is already cleared, so it is swept without a battle. Without
    // recorded progress this is false and the click goes on to a fight.
    if (p && *p >= 0 && static_cast<std::int32_t>(_currentDifficulty) < *p) {
        // A sweep needs a chance or a ticket. With neither, the purchase is offered and nothing is
        // sent, so the player has to press again after buying.
        if (UserData::Instance().BossFightChance()->Value() < 1 && Tickets() <= 0) {
            StartCoroutine(PopAddBossFightChanceMenu());
            return;
        }
        Sweep(code);
        return;
    }
    if (!UI::MenuBaseExtensions::CanEnterPlayMode(
            static_cast<std::int32_t>(Data::GameMode::FightWithBoss)))
        return;
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    if (global == nullptr)
        return;
    // The loadout choice runs on the global group and may outlast this menu, so the menu is held
    // weakly. If it is gone when a loadout is picked, no battle is started.
    platform::WeakRef<MonsterFestivalMenuLogic> self = this;
    global->StartCoroutine(Hero::ChooseLoadoutThenStart(
        UserData::Instance().BattleCfgBossFight()->Value(), [self, code](std::uint32_t id) {
            if (self)
                self->StartGame(id, code);
        }));
}

// The entry request alone settles a sweep: its reply already holds the rewards. The callback
// captures nothing of the menu, so the result appears even when the menu has been closed
// meanwhile.
void MonsterFestivalMenuLogic::Sweep(std::uint32_t code) {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    EnterBossFight(*rest, code, 0, [](const Message::PlayMethodMsg& reply) {
        // The rewards are copied into a list of their own because the result screen runs as a
        // routine that can outlast the reply passed to this callback.
        std::vector<std::pair<std::uint32_t, std::int64_t>> rewards;
        for (const auto& r : reply.rewards())
            rewards.emplace_back(r.key(), r.value());
        platform::RoutineRunner::Main().StartCoroutine(Data::ResultScreens::Settle(
            true, {Data::SettlementType::MonsterFestival, std::move(rewards), true}));
        // This is reached after an accepted reply, since EnterBossFight does not run the callback
        // for a refusal, so a refused sweep does not advance the task.
        UserData::Instance().UpdateDailyTask(kBossFightDailyTask, 1);
    });
}

void MonsterFestivalMenuLogic::StartGame(std::uint32_t cfgId, std::uint32_t code) {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    // The entry always names loadout 0; the battle itself runs with the chosen one.
    EnterBossFight(*rest, code, 0, [cfgId, code](const Message::PlayMethodMsg&) {
        // The map loads after the server has accepted the entry, so a refusal leaves the player in
        // the menu. Both ids are captured by value again, as the inner function runs later, when
        // neither this menu nor the callback need exist.
        Data::StartAfterMapLoading(
            [cfgId, code](Data::GameManager& game, std::function<void(float)> progress) {
                game.StartGameVSBoss(code, std::move(progress), cfgId);
            });
    });
}

platform::Routine MonsterFestivalMenuLogic::PopAddBossFightChanceMenu() {
    // The dialog opens in this menu's own group, or in the base group when it has none; with
    // neither there is nowhere to show it.
    UI::UIManager* group = GroupController.Get();
    if (group == nullptr)
        group = UI::UIManager::BaseInstance();
    if (group == nullptr)
        co_return;
    // The number of purchases made today is passed along as it stands when the dialog opens.
    platform::Task<bool> bought = UI::MenuBaseExtensions::ShowBuyTicket(
        *group, static_cast<std::int32_t>(Config::TicketType::BossFight),
        static_cast<std::int32_t>(UserData::Instance().BossFightBuyDaily()->Value()));
    // A declined or failed dialog ends here, before any request is sent.
    if (!co_await bought)
        co_return;
    // No callback is needed: the accepted reply changes the chances in the player's state, and the
    // subscription made in Init redraws the counter.
    if (auto* rest = Net::OXRestClient::Instance())
        BuyBossFightTimes(*rest);
}

}  // namespace Orvex::BossFight
