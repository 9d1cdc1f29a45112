/*
 * Drives the two lists of game modes: fills their cards, greys the locked ones and opens the menu
 * of the one tapped. Each Init calls CollectEntries first, because later steps find a card by its
 * index in _methodItems, _methodNameList and _canClick, and its unlock id at the same index in
 * _unlockTypeList. Both lists then watch the player's unlock flags and pass changes to their cards
 * through BeNormalIf. A tap must pass the card's state, the mode's flag and, for guild modes,
 * membership before OpenMenu hides the list.
 */
#include "features/progression/hub/PlayMethodMenu.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include "battle/flow/GameManager.h"
#include "data/activities/ActivityTimeTable.h"
#include "data/hero/BattlePointRules.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/modes/TrialConfigTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/social/GuildBossTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "state/model/BossFightData.h"
#include "state/model/UserData.h"
#include "state/records/GuildData.h"
#include "state/records/GuildInfo.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Hub {
namespace {

using Config::ActivityTimeTable;
using Config::SystemUnlockType;
using Data::RedPointCondition;
using Data::UserData;
using UI::TranslationManager;

// The ids from here to kGuildBossWaiting name translated texts and are looked up through
// TranslationManager.
constexpr std::int32_t kUnlockPrefix = 10415;
constexpr std::int32_t kProgress = 10518;
constexpr std::int32_t kTowerProgress = 10519;
constexpr std::int32_t kTrialFloor = 10520;
constexpr std::int32_t kDuelsLeft = 10521;
constexpr std::int32_t kRaidChances = 10522;
constexpr std::int32_t kRaidChancesNone = 10523;
constexpr std::int32_t kGuildNeeded = 10524;
constexpr std::int32_t kGuildBossWaiting = 10525;
// Key into the guild's buffs; its value raises the boss attempts above kBaseBossChances.
constexpr std::uint32_t kBossChanceBuff = 306;
// Boss ids from here up are left out when FillBossFight looks for the boss to show.
constexpr std::uint32_t kFirstActivityBoss = 1000;
constexpr std::int32_t kBaseBossChances = 3;
constexpr float kSpringStrength = 8;

// Ties a card to what a tap on it needs. Key has to equal the name of the card's object, as
// OnBtnClick finds the mode by that name.
struct Mode {
    const char* Key;
    SystemUnlockType Flag;
    const char* Menu;
    RedPointCondition RedPoint;
};

// The three guild keys share one flag, menu and red point, so clearing the point through one card
// clears it for the others. A card whose key is absent here cannot be opened.
constexpr Mode kModes[] = {
    {"monster", SystemUnlockType::MonsterFestival, "MonsterFestival",
     RedPointCondition::PlayMethod_MonsterFestivalNew},
    {"dai", SystemUnlockType::Trial, "TrialMenu", RedPointCondition::PlayMethod_TrialNew},
    {"pvp", SystemUnlockType::Duel, "DuelMenu", RedPointCondition::PlayMethod_DuelNew},
    {"raid", SystemUnlockType::Raid, "RaidMenu", RedPointCondition::PlayMethod_RaidNew},
    {"testtower", SystemUnlockType::Tower, "TestTowerMenu", RedPointCondition::PlayMethod_Tower},
    {"guildEntrance", SystemUnlockType::Guild, "GuildBossMenu",
     RedPointCondition::PlayMethod_GuildBoss},
    {"guild", SystemUnlockType::Guild, "GuildBossMenu", RedPointCondition::PlayMethod_GuildBoss},
    {"guildvs", SystemUnlockType::Guild, "GuildBossMenu", RedPointCondition::PlayMethod_GuildBoss},
};

const Mode* ModeOf(const std::string& key) {
    for (const Mode& mode : kModes)
        if (key == mode.Key)
            return &mode;
    return nullptr;
}

// Reads the flags as they stand now, while _canClick holds what BeNormalIf was last told.
bool FlagSet(SystemUnlockType type) {
    return Config::SystemUnlockConfigTable::IsSystemUnlocked(
        UserData::Instance().SystemUnlock()->Value(), type);
}

// Without the time table no activity counts as open.
bool ActivityOpen(ActivityTimeTable::ActivityTimeType type) {
    const auto table = ActivityTimeTable::Instance();
    return table && table->IsActivityEnabled(Flint::ClientTime::ServerOpenTime,
                                             Flint::ClientTime::Now(), type);
}

// A missing record and a record with guild id 0 both mean that the player has no guild.
bool InAGuild() {
    const auto own = UserData::Instance().GuildData()->Value();
    return own && own->ID()->Value() != 0;
}

std::map<std::uint32_t, float> GuildBuffs() {
    Config::BattlePointRules::BuffDictionary buffs;
    Config::BattlePointRules::AddGuildBuffs(UserData::Instance(), buffs);
    return {buffs.begin(), buffs.end()};
}

}  // namespace

// --- shared by both lists ------------------------------------------------------------------------

SystemUnlockType PlayMethodList::IndexToType(int index) const {
    // An index outside the list yields MonsterFestival rather than an error, so a card without an
    // unlock id would be tested against that flag.
    if (index < 0 || static_cast<std::size_t>(index) >= _unlockTypeList.size())
        return SystemUnlockType::MonsterFestival;
    return Config::SystemUnlockConfigTable::IdToUnlockType(_unlockTypeList[index]);
}

// Reads the cards from the grid's children: child order sets the index, and the object's name is
// the key. The layout adds cards and unlock ids in one loop, which keeps both in step. Without a
// grid the lists stay empty, and the index helpers then answer null or -1.
void PlayMethodList::CollectEntries() {
    _methodItems.clear();
    _methodNameList.clear();
    if (platform::GameObject* grid = GetGameObject()->Find(Grid)) {
        platform::Transform* t = grid->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i) {
            platform::GameObject* entry = t->GetChild(i)->GetGameObject();
            _methodItems.push_back(entry);
            _methodNameList.push_back(entry->Name());
        }
    }
    // No card takes taps until BeNormalIf has judged it.
    _canClick.assign(_methodItems.size(), false);
    if (auto* view = GetGameObject()->Find("Sv")) {
        if (auto* scroll = view->GetComponent<platform::ui::UiScrollView>()) {
            // The scroll event may fire after this menu has gone, hence the weak reference. Each
            // call subscribes once more, so one call per menu is enough.
            platform::WeakRef<PlayMethodList> self(this);
            scroll->OnMomentumMove.Subscribe([self] {
                if (PlayMethodList* list = self.Get())
                    list->UpdateArrow();
            });
        }
    }
}

void PlayMethodList::UpdateArrow() {
    platform::GameObject* arrow = GetGameObject()->Find(BtnArrow);
    platform::GameObject* view = GetGameObject()->Find("Sv");
    auto* panel = view ? view->GetComponent<platform::ui::UiPanel>() : nullptr;
    // The empty test also guards back() below, which must not be called on an empty vector.
    if (arrow == nullptr || panel == nullptr || _methodItems.empty())
        return;
    auto* last = _methodItems.back()->GetComponent<platform::ui::UiWidget>();
    // The arrow stays on until the last card is in view. A last card without a widget cannot be
    // tested and leaves it on.
    arrow->SetActive(last == nullptr || !panel->IsVisible(*last));
}

platform::GameObject* PlayMethodList::EntryChild(int i, const char* name) const {
    // An index such as the -1 from IndexOf is answered with null, so callers need no range test of
    // their own but do have to test the result.
    if (i < 0 || static_cast<std::size_t>(i) >= _methodItems.size())
        return nullptr;
    return _methodItems[i]->Find(name);
}

platform::ui::UiLabel* PlayMethodList::EntryLabel(int i, const char* name) const {
    platform::GameObject* go = EntryChild(i, name);
    return go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
}

int PlayMethodList::IndexOf(const std::string& key) const {
    const auto it = std::find(_methodNameList.begin(), _methodNameList.end(), key);
    return it == _methodNameList.end() ? -1 : static_cast<int>(it - _methodNameList.begin());
}

// Sets a card's look and whether it takes taps. An unlocked card gets just the normal material and
// its badge, as its texts come from the fill methods; a locked one has its progress text replaced
// by an unlock condition.
void PlayMethodList::BeNormalIf(bool isunlock, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= _methodItems.size())
        return;
    _canClick[i] = isunlock;
    if (platform::GameObject* bg = EntryChild(i, "Bg"))
        if (auto* sprite = bg->GetComponent<platform::ui::UiWidget>())
            sprite->SetMaterialName(isunlock ? NormalShader : GrayShader);
    if (isunlock) {
        ShowBadge(i);
        return;
    }
    const auto unlocks = Config::SystemUnlockConfigTable::Instance();
    const auto conditions = Config::UnlockConditionsTable::Instance();
    if (!unlocks || !conditions)
        return;
    // Reading the conditions can throw. The card is already grey and closed by then, so logging is
    // enough and the other cards still get their turn.
    try {
        for (const auto& [id, value] : unlocks->GetUnlockConditions(IndexToType(i))) {
            if (conditions->CanUnlock(UserData::Instance(), id, value))
                continue;
            // The general list fills the placeholder itself, so a name-giving condition shows its
            // plain number there.
            const std::string description =
                DescribeWithPlaceholder()
                    ? platform::SafeFormat(conditions->GetUnlockDescription(id, std::nullopt),
                                           value)
                    : conditions->GetUnlockDescription(id, value);
            UI::SetText(EntryLabel(i, "progress"),
                        TranslationManager::GetTransResultById(kUnlockPrefix) + description);
            // The attempts and their caption are dropped, leaving the condition as the text of a
            // locked card.
            UI::SetText(EntryLabel(i, "remainning"), "");
            if (platform::GameObject* surplus = EntryChild(i, "Surplus"))
                surplus->SetActive(false);
            // The first unmet condition is enough: with the first one met and the next two not,
            // the card names the second.
            break;
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
}

// Shows the highest-numbered regular boss the player has unlocked. With ids 1, 2, 3 and 1001, of
// which 1 and 2 are unlocked, 1001 is dropped, the rest are tried as 3, 2, 1, and boss 2 is taken.
// The early returns leave the card's labels as they were.
void PlayMethodList::FillBossFight(int i) {
    const auto table = Config::BossFightConfigTable::Instance();
    const auto conditions = Config::UnlockConditionsTable::Instance();
    if (!table || !conditions)
        return;
    std::vector<std::uint32_t> ids;
    for (const auto& e : table->Contents())
        if (e.key() < kFirstActivityBoss)
            ids.push_back(e.key());
    // Sorting through reverse iterators gives descending order, so the first unlocked id met below
    // is the highest.
    std::sort(ids.rbegin(), ids.rend());
    UserData& user = UserData::Instance();
    std::uint32_t boss = 0;
    for (std::uint32_t id : ids) {
        if (table->IsUnlocked(table->GetBossConfigById(id), *conditions, user)) {
            boss = id;
            break;
        }
    }
    // With nothing unlocked boss is still 0, and a table without a row 0 ends the fill here.
    const auto* row = table->Contents().Find(boss);
    if (row == nullptr)
        return;
    // An index into bossgroup: no record gives 0, a stored 1 gives 1, and 2 or more gives 2.
    std::int32_t step = 0;
    if (const auto* held = user.BossFightData()->Contents()->Find(boss); held && *held)
        step = std::min((*held)->Value(), 2);
    const auto& groups = row->value().boss();
    if (groups.empty())
        return;
    // Wanted is the group for exactly the player's level; when no group has that level, the first
    // one stands in.
    const auto* entry = &groups[0];
    for (const auto& group : groups)
        if (group.lv() == user.Level()->Value()) {
            entry = &group;
            break;
        }
    // The cap at 2 does not promise three entries, and a negative stored value passes through min
    // unchanged, so both ends are tested before indexing. A group of two entries with step 2 is
    // logged and the card left alone.
    if (step < 0 || step >= entry->bossgroup_size()) {
        Flint::FlintLog::LogError("PlayMethod: boss " + std::to_string(boss) +
                                  " has no difficulty " + std::to_string(step));
        return;
    }
    const std::uint32_t monster = Config::BossFightConfigTable::GetBossId(entry->bossgroup(step));
    std::string name;
    if (const auto monsters = Config::MonsterPropertyTable::Instance())
        name = monsters->GetName(monsters->GetMonsterPropertyById(monster));
    UI::SetText(EntryLabel(i, "progress"),
                TranslationManager::FormatById(kProgress, PROCESS_COLOR, name));
    const auto buffs = GuildBuffs();
    const auto buff = buffs.find(kBossChanceBuff);
    // The fraction is cut off: a buff of 1.9 gives one extra attempt, so a player with two left
    // reads "2/4". Without the buff the limit stays at 3.
    const int extra = buff == buffs.end() ? 0 : static_cast<int>(std::trunc(buff->second));
    UI::SetText(EntryLabel(i, "remainning"), std::to_string(user.BossFightChance()->Value()) + "/" +
                                                 std::to_string(kBaseBossChances + extra));
}

// Returns false with no label touched when there is no guild or no raid record, and the caller
// then decides what the card says. raid is null whenever guild is, so the single test below covers
// the later uses of guild too.
bool PlayMethodList::FillGuildBoss(int i) {
    const auto guild = Data::GameManager::CurrentGuildInfo().Value();
    const Data::GuildRaidRecord raid = guild ? guild->Raid()->Value() : nullptr;
    if (!raid)
        return false;
    std::string stage;
    if (const auto bosses = Config::GuildBossTable::Instance()) {
        // An error in the boss lookup costs just the stage name: it is caught here, so health and
        // attempts are still written.
        try {
            stage = TranslationManager::GetTermTranslation(
                bosses->GetBossConfigByID(guild->CurrentBossID()->Value()).stagename());
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());
        }
    }
    // An initial health of 0 reads as 0% instead of causing a division by zero. A ratio of 0.5
    // prints as 50%.
    const double health = raid->bossinithp() != 0 ? raid->bosshp() / raid->bossinithp() : 0.0;
    UI::SetText(
        EntryLabel(i, "progress"),
        TranslationManager::FormatById(kProgress, PROCESS_COLOR,
                                       stage + " " + platform::SafeFormat("{0:0%}", health)));
    UI::SetText(EntryLabel(i, "remainning"),
                std::to_string(UserData::Instance().GuildBossFightChance()->Value()) + "/" +
                    std::to_string(Config::GuildBossTable::GUILDBOSSFIGHTCHANCE));
    return true;
}

void PlayMethodList::OnReturn() {
    unpopMe();
}

void PlayMethodList::OnBtnClick(platform::GameObject* btn) {
    MenuBase::OnBtnClick(btn);
    if (btn == nullptr)
        return;
    const std::string key = btn->Name();
    if (key == "return") {
        OnReturn();
        return;
    }
    // A card has the same place in _methodItems and _canClick, so one lookup serves both tests. A
    // button that is no card, or a locked card, ends here.
    const auto it = std::find(_methodItems.begin(), _methodItems.end(), btn);
    if (it == _methodItems.end() || !_canClick[it - _methodItems.begin()])
        return;
    const Mode* mode = ModeOf(key);
    if (mode == nullptr || !FlagSet(mode->Flag))
        return;
    // The guild boss is the guild's: without one its menu has nothing to show and would close at
    // once, leaving this list hidden. The list stays and says what the card says.
    if (mode->Flag == SystemUnlockType::Guild && !InAGuild()) {
        UI::KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(kGuildNeeded));
        return;
    }
    OpenMenu(mode->Menu);
    // Reached just after the menu was requested, so a refused tap keeps its red point. find is
    // used because operator[] would add an empty entry for a point that does not exist.
    auto& points = UserData::Instance().RedPointSubjects();
    if (auto point = points.find(mode->RedPoint); point != points.end() && point->second)
        point->second->SetValue(false);
}

// The list is hidden, not popped, so the object remains. The opening routine runs on the manager
// because this object is switched off right afterwards, and a routine of its own could stop with
// it.
void PlayMethodList::OpenMenu(const std::string& menuName) {
    Flint::FlintLog::Log("OpenMenu:" + menuName);
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(base->popMenuAsync<UI::MenuBase>(menuName, {}, true));
    GetGameObject()->SetActive(false);
}

// --- the general list ----------------------------------------------------------------------------

platform::Routine PlayMethodMenuLogic::Init() {
    CollectEntries();
    // Has to be known before ApplyUnlocks first runs, as that treats the tower apart from the
    // other cards. It is -1 when the list has no tower card.
    _testTower = IndexOf("testtower");
    UserData& user = UserData::Instance();
    // The tower's progress is written here because FillEntry has no branch for it.
    if (FlagSet(SystemUnlockType::Tower) && _testTower >= 0) {
        UI::SetText(
            EntryLabel(_testTower, "progress"),
            TranslationManager::FormatById(kTowerProgress, PROCESS_COLOR, user.TowerFloor()));
        ShowBadge(_testTower);
    }
    // The labels are filled before the subscription is made. BeNormalIf writes a locked card's
    // condition into the same labels, and a fill after it would cover that text with the mode's
    // numbers.
    InitLabels();
    platform::WeakRef<PlayMethodMenuLogic> self(this);
    user.SystemUnlock()
        ->Subscribe([self](std::int64_t flags) {
            if (PlayMethodMenuLogic* menu = self.Get())
                menu->ApplyUnlocks(flags);
        })
        .AddTo(this);
    co_await MenuBase::Init();
}

// The tower is judged by its own flag and not through _unlockTypeList, so whether it opens does
// not depend on its place there.
void PlayMethodMenuLogic::ApplyUnlocks(std::int64_t flags) {
    for (int i = 0; i < static_cast<int>(_methodItems.size()); ++i)
        if (i != _testTower)
            BeNormalIf(Config::SystemUnlockConfigTable::IsSystemUnlocked(flags, IndexToType(i)), i);
    if (_testTower >= 0)
        BeNormalIf(
            Config::SystemUnlockConfigTable::IsSystemUnlocked(flags, SystemUnlockType::Tower),
            _testTower);
}

// Indexes _methodNameList without a range test, so i must be valid: BeNormalIf checks it
// beforehand, and Init calls this just for an index IndexOf has found. Modes without a badge leave
// early.
void PlayMethodMenuLogic::ShowBadge(int i) {
    const std::string& key = _methodNameList[i];
    const char* badge = nullptr;
    ActivityTimeTable::ActivityTimeType type{};
    if (key == "pvp") {
        badge = "_doubleDuel";
        type = ActivityTimeTable::ActivityTimeType::Duel;
    } else if (key == "dai") {
        badge = "_doubleTrail";
        type = ActivityTimeTable::ActivityTimeType::Trial;
    } else if (key == "testtower") {
        badge = "_doubleTower";
        type = ActivityTimeTable::ActivityTimeType::Tower;
    }
    if (badge == nullptr)
        return;
    // Switches the badge on or off by the activity's state at this moment. An activity that starts
    // later shows up at the next call.
    if (platform::GameObject* go = EntryChild(i, badge))
        go->SetActive(ActivityOpen(type));
}

void PlayMethodMenuLogic::InitLabels() {
    for (int i = 0; i < static_cast<int>(_methodNameList.size()); ++i) {
        try {
            FillEntry(i);
        } catch (const std::exception& e) {
            // A table's error for one entry leaves the others filled.
            Flint::FlintLog::LogError(e.what());
            // The duel count comes from a subscription made last in its branch. After an error it
            // may not exist, so a plain 0 is written in its place.
            if (_methodNameList[i] == "pvp") {
                UI::SetText(EntryLabel(i, "progress"), "");
                UI::SetText(EntryLabel(i, "remainning"), "0");
            }
        }
    }
}

// Writes the texts of one mode; a key without a branch, such as "testtower", is left alone. It
// should run once per card, because the "pvp" and "raid" branches subscribe here and a second run
// would add the same subscriptions again.
void PlayMethodMenuLogic::FillEntry(int i) {
    UserData& user = UserData::Instance();
    platform::WeakRef<PlayMethodMenuLogic> self(this);
    const std::string& key = _methodNameList[i];
    if (key == "monster") {
        FillBossFight(i);
    } else if (key == "dai") {
        const auto trials = Config::TrialConfigTable::Instance();
        // One number carries both the trial and the floor; ParseTrialId and ParseFloor take it
        // apart.
        const std::int32_t code = user.Trial()->Value();
        const auto* row =
            trials ? trials->Contents().Find(Config::TrialConfigTable::ParseTrialId(code))
                   : nullptr;
        // A trial without a row leaves both labels as they were.
        if (row == nullptr)
            return;
        // Formatted in two steps: this text, with map, floor and the row's parameter count,
        // becomes an argument of the coloured progress text.
        const std::string floor = TranslationManager::FormatById(
            kTrialFloor, trials->GetMapName(row->value()),
            Config::TrialConfigTable::ParseFloor(code), row->value().param_size());
        UI::SetText(EntryLabel(i, "progress"),
                    TranslationManager::FormatById(kProgress, PROCESS_COLOR, floor));
        UI::SetText(EntryLabel(i, "remainning"),
                    platform::SafeFormat("{0}/3", user.TrialChance()->Value()));
    } else if (key == "pvp") {
        UI::SetText(EntryLabel(i, "progress"),
                    TranslationManager::FormatById(kDuelsLeft, user.PVPChance()->Value()));
        user.PVPChance()
            ->Subscribe([self, i](std::int32_t chance) {
                if (PlayMethodMenuLogic* menu = self.Get())
                    UI::SetText(menu->EntryLabel(i, "remainning"), std::to_string(chance));
            })
            .AddTo(this);
    } else if (key == "raid") {
        try {
            UI::SetText(EntryLabel(i, "progress"), "");
            // One text holds both raid counters, so a change of either has to rewrite it whole.
            // That is why both subscriptions call this and ignore the value they are handed. An
            // assistant count below 0, such as -1, is shown as 0.
            const auto show = [self, i] {
                PlayMethodMenuLogic* menu = self.Get();
                if (menu == nullptr)
                    return;
                const UserData& player = UserData::Instance();
                UI::SetText(menu->EntryLabel(i, "remainning"),
                            TranslationManager::FormatById(
                                kRaidChances, player.RaidChance()->Value(),
                                std::max(player.RaidAssistantChance()->Value(), 0)));
            };
            user.RaidChance()->Subscribe([show](std::int32_t) { show(); }).AddTo(this);
            user.RaidAssistantChance()->Subscribe([show](std::int32_t) { show(); }).AddTo(this);
        } catch (const std::exception& e) {
            // Caught here and not in InitLabels, so the card can show the raid's own fallback
            // text.
            Flint::FlintLog::LogError(e.what());
            UI::SetText(EntryLabel(i, "progress"), "");
            UI::SetText(EntryLabel(i, "remainning"),
                        TranslationManager::GetTransResultById(kRaidChancesNone));
        }
    } else if (key == "guildEntrance") {
        // A true result means the card is complete. Otherwise caption and count go, and the
        // progress text tells two cases apart: mode open and player in a guild means the boss is
        // still awaited, anything else means a guild is needed.
        if (FillGuildBoss(i))
            return;
        if (platform::GameObject* surplus = EntryChild(i, "Surplus"))
            surplus->SetActive(false);
        UI::SetText(EntryLabel(i, "remainning"), "");
        const bool waiting = FlagSet(SystemUnlockType::Guild) && InAGuild();
        UI::SetText(EntryLabel(i, "progress"), TranslationManager::GetTransResultById(
                                                   waiting ? kGuildBossWaiting : kGuildNeeded));
    }
}

// Scrolls at once when the list is showing. A hidden object cannot run the routine, so the request
// is then kept in _isMoveToLast for OnEnable.
void PlayMethodMenuLogic::MoveToLast() {
    if (GetGameObject()->ActiveInHierarchy()) {
        StartCoroutine(MoveToLastRoutine());
        return;
    }
    _isMoveToLast = true;
}

void PlayMethodMenuLogic::OnEnable() {
    PlayMethodList::OnEnable();
    if (_isMoveToLast) {
        // Cleared before the start, so one request scrolls once and not at each later enabling.
        _isMoveToLast = false;
        StartCoroutine(MoveToLastRoutine());
    }
}

platform::Routine PlayMethodMenuLogic::MoveToLastRoutine() {
    // The list may have been enabled in this very frame, so one frame passes before the view and
    // grid are looked up and measured.
    co_await platform::NextFrame{};
    platform::GameObject* view = GetGameObject()->Find("Sv");
    platform::GameObject* grid = GetGameObject()->Find(Grid);
    auto* scroll = view ? view->GetComponent<platform::ui::UiScrollView>() : nullptr;
    auto* panel = view ? view->GetComponent<platform::ui::UiPanel>() : nullptr;
    auto* layout = grid ? grid->GetComponent<platform::ui::UiGrid>() : nullptr;
    if (scroll == nullptr || panel == nullptr || layout == nullptr)
        co_return;
    scroll->NotifyMoved();
    // The part of the list that does not fit the view. With six cards of 210 in a view 1050 high
    // this is 1260 - 1050 = 210.
    const float height =
        layout->CellHeight() * static_cast<float>(_methodItems.size()) - panel->FinalClipRegion().w;
    const platform::Vector3 at = view->GetTransform()->LocalPosition();
    // The shift is added to where the view stands now. Moving the view up by the overflow brings
    // the last card to the lower edge when the list starts at its top.
    platform::ui::SpringPanel::Begin(view, {at.x, at.y + height, at.z}, kSpringStrength);
}

// --- the guild's list ----------------------------------------------------------------------------

platform::Routine PlayMethod2Menu::Init() {
    CollectEntries();
    platform::WeakRef<PlayMethod2Menu> self(this);
    UserData::Instance()
        .SystemUnlock()
        ->Subscribe([self](std::int64_t flags) {
            PlayMethod2Menu* menu = self.Get();
            if (menu == nullptr)
                return;
            // The states are gathered anew at each change of the flags and handed to InitLabels,
            // which has to tell an open guild card from a closed one.
            std::vector<bool> isUnlocked(menu->_methodItems.size(), false);
            for (int i = 0; i < static_cast<int>(isUnlocked.size()); ++i) {
                isUnlocked[i] =
                    Config::SystemUnlockConfigTable::IsSystemUnlocked(flags, menu->IndexToType(i));
                menu->BeNormalIf(isUnlocked[i], i);
            }
            menu->InitLabels(isUnlocked);
        })
        .AddTo(this);
    co_await MenuBase::Init();
}

// Runs again at each change of the unlock flags, so it must bear repeating: it sets labels and
// makes no subscriptions. "guildvs" has no branch and keeps what BeNormalIf gave it.
void PlayMethod2Menu::InitLabels(const std::vector<bool>& isUnlocked) {
    for (int i = 0; i < static_cast<int>(_methodNameList.size()); ++i) {
        const std::string& key = _methodNameList[i];
        try {
            if (key == "monster") {
                FillBossFight(i);
            } else if (key == "guild") {
                const bool open = static_cast<std::size_t>(i) < isUnlocked.size() && isUnlocked[i];
                // For a closed card FillGuildBoss is not even tried, so its raid numbers cannot
                // replace the unlock condition.
                if (open && FillGuildBoss(i))
                    continue;
                // The progress text is left alone on purpose of the order above: on a locked card
                // it holds the condition BeNormalIf has just written.
                if (platform::GameObject* surplus = EntryChild(i, "Surplus"))
                    surplus->SetActive(false);
                UI::SetText(EntryLabel(i, "remainning"), "");
            }
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());
        }
    }
}

void PlayMethod2Menu::OnReturn() {
    unpopMe();
    // The guild's menu is requested on the manager, because unpopMe has just given this menu up
    // and a routine of its own might not live to finish.
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(base->popMenuAsync<UI::MenuBase>("GuildMenu", {}, true));
}

}  // namespace Orvex::Hub
