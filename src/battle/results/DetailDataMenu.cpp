/*
 * Fills a battle record screen from the fight data that GameManager holds, one tab at a time.
 * Start wires the toggles and the return button and then calls OnTabChange, which picks the tab
 * and hands over to InitRecordLayer. There BuildSide turns a side's data into a
 * GuildFightRecordProto through SideRecord and clones a template row for the hero and for the
 * supporters it names. _rows and _totalHight are filled in step, so one index finds a row and its
 * closed height in both. OnAwake has to run before Start, because the tab code indexes the lists
 * it fills.
 */
#include "battle/results/DetailDataMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "battle/flow/BattleInfo.h"
#include "battle/flow/GameManager.h"
#include "data/gear/SupportTable.h"
#include "data/hero/RuneUnlockTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/localization/UIStyleForOX.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Data {
namespace {

using platform::GameObject;
using Skills = std::vector<std::pair<std::uint32_t, std::int32_t>>;

// A path that finds no label is skipped, so a template may lack a part without breaking the row.
void SetText(GameObject* row, const char* path, const std::string& text) {
    if (auto* label = UI::PartAt<platform::ui::UiLabel>(row, path))
        label->SetText(text);
}

// The buffer holds the longest finite float: about 39 digits, a sign, the point and two decimals.
std::string F2(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

// The rate column: "0" for a battle without length (the division has no finite value).
std::string Rate(float value, float time) {
    // Comparing with the smallest normal float also catches lengths too tiny to divide by, not
    // just an exact 0. A value of 1500 over 40 seconds gives "37.50".
    if (std::fabs(time) < std::numeric_limits<float>::min())
        return "0";
    return F2(value / time);
}

void SetTabStyle(const platform::WeakRef<platform::ui::UiToggle>& tab, bool selected) {
    if (!tab)
        return;
    if (auto* label = UI::PartAt<platform::ui::UiLabel>(tab->GetGameObject(), "txt"))
        UI::UIStyleForOX::Instance().ApplyTo(
            *label, selected ? UI::UIStyleType::TabSelected : UI::UIStyleType::TabUnselected);
}

}  // namespace

// Gathers the parts by name. For tab 1 these are "tabs/1", "sv1" and "sv1/grid". An entry is
// pushed whether or not its part was found, so the position in tabs, sv and grid stays equal to
// the tab number; later code checks the reference itself before using it.
void DetailDataMenu::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    UI::FindPart(root, hero, "hero");
    UI::FindPart(root, self, "self");
    UI::FindPart(root, enemy, "enemy");
    UI::FindPart(root, btnReturn, "btnReturn");
    tabs.clear();
    sv.clear();
    grid.clear();
    for (int i = 0; i < Tabs; ++i) {
        const std::string n = std::to_string(i);
        platform::WeakRef<platform::ui::UiToggle> tab;
        UI::FindPart(root, tab, ("tabs/" + n).c_str());
        tabs.push_back(tab);
        platform::WeakRef<GameObject> view, parent;
        UI::FindPart(root, view, ("sv" + n).c_str());
        UI::FindPart(root, parent, ("sv" + n + "/grid").c_str());
        sv.push_back(view);
        grid.push_back(parent);
    }
}

platform::Routine DetailDataMenu::Init(Param param) {
    if (!param.empty()) {
        // The pointer form of any_cast gives null for another type instead of throwing, so an
        // unexpected first parameter leaves _menuType as it was.
        if (const auto* type = std::any_cast<SettlementType>(&param[0]))
            _menuType = *type;
    }
    platform::Routine base = UI::MenuBase::Init();
    co_await std::move(base);
}

void DetailDataMenu::Start() {
    // The flag starts out true, and while it is true WaitUnpop returns at once and unpopMe does
    // nothing. Clearing it here marks the menu as open for both.
    _unPoped = false;
    // The three templates stay hidden as sources for cloning; NewRecordItem activates the copies.
    for (auto* templ : {&hero, &self, &enemy}) {
        if (*templ)
            (*templ)->SetActive(false);
    }
    for (const auto& tab : tabs)
        SetTabStyle(tab, false);
    const GameManager* game = GameManager::Instance();
    VsData = game != nullptr ? game->VsPlayerData : nullptr;
    // The handlers hold a weak reference, so a click or toggle change that arrives after the menu
    // is gone does nothing.
    platform::WeakRef<DetailDataMenu> me = this;
    for (const auto& tab : tabs) {
        if (!tab)
            continue;
        tab->Group = ToggleGroup;
        tab->OnChange.Add([me] {
            if (me)
                me->OnTabChange();
        });
    }
    if (btnReturn)
        btnReturn->SetOnClick([me] {
            if (me)
                me->BackToTargetMenu();
        });
    // The toggle that starts on is built at once, as its value stream would report it.
    OnTabChange();
}

// Reads the toggles' state instead of being told which one changed. With several on, the last one
// wins; with none on, the current tab stays.
void DetailDataMenu::OnTabChange() {
    platform::ui::UiToggle* on = nullptr;
    for (const auto& tab : tabs) {
        if (tab && tab->Value())
            on = tab.Get();
    }
    if (on == nullptr)
        return;
    int index = -1;
    try {
        // The tab number comes from the toggle object's name. stoi throws for a name that doesn't
        // start with a number or doesn't fit an int, and such a toggle is ignored.
        index = std::stoi(on->GetGameObject()->Name());
    } catch (const std::exception&) {
        return;
    }
    // A repeated report of the current tab ends here, so a change that fires several handlers
    // builds and styles the tab once. The range check guards the indexing of tabs below.
    if (index == _currentTabIndex || index < 0 || index >= Tabs)
        return;
    // Before the first choice the index is -1 and there is no earlier tab to restyle.
    if (_currentTabIndex != -1)
        SetTabStyle(tabs[static_cast<std::size_t>(_currentTabIndex)], false);
    _currentTabIndex = index;
    SetTabStyle(tabs[static_cast<std::size_t>(index)], true);
    _totalHight.try_emplace(index);
    InitRecordLayer();
}

// Leaves out rows whose object is gone, so positions in this list can differ from those in _rows.
// Code that needs the matching _totalHight entry must index _rows itself. The lookup uses find, as
// operator[] would add an empty entry.
std::vector<GameObject*> DetailDataMenu::Rows(int tab) const {
    std::vector<GameObject*> rows;
    if (auto it = _rows.find(tab); it != _rows.end()) {
        for (const auto& row : it->second) {
            if (row)
                rows.push_back(row.Get());
        }
    }
    return rows;
}

void DetailDataMenu::InitRecordLayer() {
    for (std::size_t i = 0; i < sv.size(); ++i) {
        if (sv[i])
            sv[i]->SetActive(static_cast<int>(i) == _currentTabIndex);
    }
    // A tab that got no rows, for instance because the fight record was missing, passes this test
    // and is tried again on the next visit.
    if (!Rows(_currentTabIndex).empty())
        return;  // each tab is built once per opening
    // The player's side goes first: rows are stacked in the order they are made, so the opponent's
    // follow below.
    BuildSide(UserData::Instance(), false);
    if (VsData)
        BuildSide(*VsData, true);
}

float DetailDataMenu::TabValue(const BattleInfo& info, int tab) {
    switch (tab) {
        case 0:
            return info.TakedHurt();
        case 1:
            return info.TakedRestoreHp;
        default:
            return info.Hurted;
    }
}

GuildFightRecordProto DetailDataMenu::SideRecord(const UserData& side, int tab,
                                                 bool opponent) const {
    GuildFightRecordProto record;
    const GameManager* game = GameManager::Instance();
    const std::uint32_t id = side.ID()->Value();
    if (game == nullptr)
        return record;
    const auto& infos = game->AllBattleInfos();
    const auto found = infos.find(id);
    if (found == infos.end()) {
        Flint::FlintLog::Log("battle record: no fight record of player " + std::to_string(id),
                             Flint::FlintLogType::UI);
        return record;
    }
    const PlayerBattleInfo& entry = found->second;
    // By damage dealt whatever the tab; equal damage keeps the record's order.
    std::vector<std::pair<std::uint32_t, BattleInfo>> supporters;
    if (entry.SupportInfo)
        supporters.assign(entry.SupportInfo->begin(), entry.SupportInfo->end());
    std::stable_sort(supporters.begin(), supporters.end(), [](const auto& a, const auto& b) {
        return a.second.TakedHurt() > b.second.TakedHurt();
    });
    std::vector<std::uint32_t> owned;
    for (const auto& [supporterId, info] : supporters) {
        for (const auto& s : *side.Supporters()) {
            if (s && s->ID() == supporterId) {
                owned.push_back(supporterId);
                break;
            }
        }
    }
    // The id is set only once the fight record has been found. Both early returns leave it at 0,
    // which BuildSide reads as a side without a record.
    record.set_id(id);
    record.set_avatar(side.Avatar()->Value().value_or(""));
    record.set_name(side.Name()->Value().value_or(""));
    record.set_playerdamage(TabValue(entry.PlayerInfo, tab));
    record.set_battletime(game->BattleInfoRecordTime);
    // The total covers the hero and all supporters in the fight record, including those beyond the
    // three shown. With a hero at 400 and supporters at 300, 200, 100 and 50 the total is 1050, so
    // the shares on screen may add up to less than the whole.
    float total = record.playerdamage();
    for (const auto& s : supporters)
        total += TabValue(s.second, tab);
    const auto damage = [&](std::size_t k) {
        return owned.size() > k ? TabValue(supporters[k].second, tab) : 0.0f;
    };
    const auto cut = [tab](float v) { return tab == 2 ? std::trunc(v) : v; };
    // An id of 0 stands for an empty place, and BuildSide skips it.
    const auto at = [&owned](std::size_t k) { return owned.size() > k ? owned[k] : 0u; };
    record.set_supporter1(at(0));
    record.set_supporter2(at(1));
    record.set_supporter3(at(2));
    // The damage-taken tab cuts these numbers to whole ones, as the record has always shown them.
    record.set_totaldamage(opponent ? total : cut(total));
    record.set_supporter1damage(opponent ? cut(damage(0)) : damage(0));
    record.set_supporter2damage(cut(damage(1)));
    record.set_supporter3damage(cut(damage(2)));
    return record;
}

void DetailDataMenu::BuildSide(const UserData& side, bool opponent) {
    const int tab = _currentTabIndex;
    const GuildFightRecordProto record = SideRecord(side, tab, opponent);
    // A side whose own id is 0 can't be told apart by the record's id, so it goes on to the rows.
    if (record.id() == 0 && side.ID()->Value() != 0)
        return;  // the side has no fight record: no rows
    Skills heroSkills;
    for (int slot = 1; slot <= 3; ++slot) {
        // Empty slots are passed over and later skills move up: with slots 1 and 3 filled, the
        // skills land in boxes 0 and 1.
        if (auto skill = side.Skill(slot)->Value())
            heroSkills.emplace_back(skill->ID(),
                                    static_cast<std::int32_t>(skill->Level()->Value()));
    }
    const int heroAt = opponent ? static_cast<int>(Rows(tab).size()) : 0;
    GameObject* row = NewRecordItem(heroAt, heroSkills, opponent ? enemy.Get() : self.Get());
    if (row != nullptr) {
        if (auto artifact = side.Artifact()->Value())
            UI::CardSeams::Show(UI::PartAt<GameObject>(row, "skillLayer/grid/artifact"), artifact);
        row->SetName(std::to_string(record.id()));
        FillRow(row, UI::NewUIText::EscapeMarkup(record.name()), record.avatar(),
                record.playerdamage(), record.totaldamage());
        SetText(row, "dps", Rate(record.playerdamage(), record.battletime()));
    }
    auto table = Config::SupportTable::Instance();
    const std::uint32_t ids[3] = {record.supporter1(), record.supporter2(), record.supporter3()};
    const float values[3] = {record.supporter1damage(), record.supporter2damage(),
                             record.supporter3damage()};
    const int first = static_cast<int>(Rows(tab).size());
    for (int k = 0; k < 3; ++k) {
        const std::uint32_t id = ids[k];
        if (id == 0)
            continue;
        const Config::OneSupporter* config = nullptr;
        // A failed lookup is logged and config stays null. The row is still made, with its value
        // and share but without name, icon or skills.
        try {
            config = table ? &table->GetSupporterConfigById(id) : nullptr;
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());
        }
        std::shared_ptr<SupporterData> owned;
        for (const auto& s : *side.Supporters()) {
            if (s && s->ID() == id) {
                owned = s;
                break;
            }
        }
        // A supporter not found in the side's list counts as level 1. The same level goes to the
        // active and the passive skill.
        const auto level = static_cast<std::int32_t>(owned ? owned->SkillLevel()->Value() : 1);
        Skills skills;
        if (config != nullptr) {
            skills.emplace_back(config->skill().activeskill(), level);
            if (config->skill().passiveskill() != 0)
                skills.emplace_back(config->skill().passiveskill(), level);
        }
        GameObject* supporterRow = NewRecordItem(first + k, skills, hero.Get());
        if (supporterRow == nullptr)
            continue;
        if (owned) {
            if (auto artifact = owned->SupporterArtifact()->Value())
                UI::CardSeams::Show(
                    UI::PartAt<GameObject>(supporterRow, "skillLayer/grid/artifact"), artifact);
        }
        supporterRow->SetName(std::to_string(id));
        // The name is a term of the texts, as the supporter cards show it.
        FillRow(supporterRow,
                config ? Flint::FlintExtensions::ToLocalization(config->realname()) : std::string(),
                config ? config->ani() : std::string(), values[k], record.totaldamage());
        SetText(supporterRow, "dps", Rate(values[k], record.battletime()));
    }
}

void DetailDataMenu::FillRow(GameObject* row, const std::string& name, const std::string& icon,
                             float value, float total) {
    if (auto* sprite = UI::PartAt<platform::ui::UiSprite>(row, "icon"))
        sprite->SetSpriteName(icon);
    SetText(row, "name", name);
    SetText(row, "totalDmg", UI::MenuBaseExtensions::ToFormattedString(value));
    if (auto* bar = UI::PartAt<platform::ui::UiProgressBar>(row, "progress")) {
        // A zero total gives an empty bar and a cleared label instead of a division by zero.
        // Otherwise 300 of 1200 sets the bar to 0.25.
        bar->SetValue(total != 0 ? value / total : 0.0f);
        if (auto* label = UI::PartAt<platform::ui::UiLabel>(bar->GetGameObject(), "Label"))
            label->SetText(total != 0 ? UI::MenuBaseExtensions::ToFormattedString(value) + "/" +
                                            UI::MenuBaseExtensions::ToFormattedString(total)
                                      : std::string());
    }
}

// Clones the template into the current tab's grid and returns null when either is missing, which
// callers must check. The position merely names the clone until BuildSide renames it by id; the
// place on screen follows from the order in _rows.
GameObject* DetailDataMenu::NewRecordItem(int position, const Skills& skills, GameObject* templ) {
    const int tab = _currentTabIndex;
    GameObject* parent = tab >= 0 && static_cast<std::size_t>(tab) < grid.size()
                             ? grid[static_cast<std::size_t>(tab)].Get()
                             : nullptr;
    if (templ == nullptr || parent == nullptr)
        return nullptr;
    GameObject* row = Flint::FlintExtensions::Clone(templ);
    row->SetName(std::to_string(position));
    row->SetActive(true);
    Flint::FlintExtensions::setParent(row, parent->GetTransform(), 1);
    auto* widget = row->GetComponent<platform::ui::UiWidget>();
    // Height and row are pushed together, and ToggleStrip relies on the shared index. The height
    // is taken while the strip has not yet been opened, so it is the closed height; a row without
    // a widget counts as 0.
    _totalHight[tab].push_back(widget ? widget->Height() : 0);
    _rows[tab].push_back(row);
    platform::WeakRef<DetailDataMenu> me = this;
    platform::WeakRef<GameObject> weakRow = row;
    if (auto* button = row->GetComponent<platform::ui::UiButton>())
        button->SetOnClick([me, weakRow] {
            if (me && weakRow)
                me->ToggleStrip(weakRow.Get());
        });
    auto runes = Config::RuneUnlockTable::Instance();
    for (std::size_t i = 0; i < skills.size() && i < 3; ++i) {
        std::uint32_t id = skills[i].first;
        // A rune shows the skill it belongs to; the model's own slot keeps the rune.
        if (runes && runes->IsRuneId(id)) {
            try {
                // If the lookup throws, id keeps the rune's own value and the box is filled with
                // that.
                id = Config::RuneUnlockTable::GetRelatedSkill(runes->GetOneRuneUnlockById(id));
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(e.what());
            }
        }
        const std::string path = "skillLayer/grid/" + std::to_string(i);
        UI::CardSeams::ShowSkillBox(UI::PartAt<GameObject>(row, path.c_str()), id,
                                    skills[i].second);
    }
    const bool damageTab = tab == 0;
    if (auto* column = UI::PartAt<GameObject>(row, "bg/miaoshang"))
        column->SetActive(damageTab);
    if (auto* dps = UI::PartAt<GameObject>(row, "dps"))
        dps->SetActive(damageTab);
    // The parent check above keeps tab below grid.size(), which OnAwake makes equal to Tabs, the
    // length of TabTexts.
    SetText(row, "zhiliao", UI::TranslationManager::GetTransResultById(TabTexts[tab]));
    LayoutRows(tab);
    return row;
}

// Stacks the rows downwards from 0, each one starting where the heights before it end. Three rows
// of 120 lie at 0, -120 and -240; with the first opened by StripHeight they lie at 0, -220 and
// -340. It has to run after any change to a row's height or to the list.
void DetailDataMenu::LayoutRows(int tab) {
    float y = 0;
    for (GameObject* row : Rows(tab)) {
        row->GetTransform()->SetLocalPosition({0, -y, 0});
        if (auto* widget = row->GetComponent<platform::ui::UiWidget>())
            y += static_cast<float>(widget->Height());
    }
}

void DetailDataMenu::ToggleStrip(GameObject* row) {
    int tab = -1;
    std::size_t index = 0;
    // The search goes through _rows rather than Rows(), so that index also fits _totalHight.
    for (const auto& [t, rows] : _rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Get() == row) {
                tab = t;
                index = i;
            }
        }
    }
    if (tab < 0)
        return;
    GameObject* strip = UI::PartAt<GameObject>(row, "skillLayer");
    const bool shown = strip != nullptr && !strip->ActiveSelf();
    if (strip != nullptr)
        strip->SetActive(shown);
    if (auto* arrow = UI::PartAt<platform::ui::UiSprite>(row, "arrow"))
        arrow->SetFlip(shown ? platform::ui::UiBasicSprite::Flip::Vertically
                             : platform::ui::UiBasicSprite::Flip::Nothing);
    const int listed = _totalHight[tab].at(index);
    // The height is worked out from the stored closed height, not the current one, so repeated
    // clicks don't add up: 120 becomes 220 and then 120 again. A row without a strip keeps its
    // closed height.
    if (auto* widget = row->GetComponent<platform::ui::UiWidget>())
        widget->SetHeight(shown ? listed + StripHeight : listed);
    LayoutRows(tab);
}

// Checks the weak reference before the flag after every frame, since the menu may be destroyed
// while the routine is suspended; the wait then ends as it does on closing.
platform::Routine DetailDataMenu::WaitUnpop() {
    platform::WeakRef<DetailDataMenu> me = this;
    while (me && !me->_unPoped)
        co_await platform::NextFrame{};
}

void DetailDataMenu::BackToTargetMenu() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    // Leaving a tower rebirth skips the return to the main menu, but a target menu is still opened
    // if the mode has one.
    if (_menuType != SettlementType::TowerRebirth && main != nullptr)
        main->BackToMainMenu();
    std::string_view target = SettlementReturnMenu(_menuType);
    // The record's own table: the raids of one player return to the town only.
    if (_menuType == SettlementType::RaidSolo || _menuType == SettlementType::ResourceRaid)
        target = {};
    if (!target.empty() && main != nullptr)
        main->popMenu(std::string(target), true);
    unpopMe();
}

void DetailDataMenu::unpopMe(bool cached) {
    if (_unPoped)
        return;
    // The flag is set before the other menus are reverted, so a call that comes back here
    // meanwhile stops at the check above. It also lets WaitUnpop finish at its next look.
    _unPoped = true;
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->RevertAllMenus();
    UI::MenuBase::unpopMe(cached);
}

}  // namespace Orvex::Data
