/*
 * Builds a grid of loadout rows and reports the picked id through one stored callback, which the
 * awaiting variant points at a task completion source. Both entry points store the callback and
 * the predicate before the rows are made, because the rows consult the predicate as they are
 * built. Changing a toggle merely records an id; confirming sends that id and then closes the
 * menu. Closing answers a wait that is still pending with -1.
 */
#include "features/hero/ConfigSelectMenu.h"

#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "features/hero/LoadoutEntries.h"
#include "features/hero/UIShowOneBattleConfig.h"
#include "ui/widgets/FindPart.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Hero {

using platform::GameObject;

namespace {

UIShowOneBattleConfig* CopyRow(const UIShowOneBattleConfig& prefab, platform::ui::UiGrid& grid) {
    // The copy is switched on and its scale set back to 1, so neither depends on the state of the
    // prefab. Rows get their places when the caller repositions the grid after the last one.
    GameObject* go = platform::ui::UiTools::AddChild(grid.GetGameObject(), prefab.GetGameObject());
    go->SetActive(true);
    go->GetTransform()->SetLocalScale({1, 1, 1});
    grid.AddChild(go->GetTransform());
    return go->GetComponent<UIShowOneBattleConfig>();
}

}  // namespace

void ConfigSelectMenu::OnAwake() {
    MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    UI::FindNamedPart(root, _conCfgPrefab, "_conCfgPrefab");
    UI::FindNamedPart(root, _grid, "_grid");
    UI::FindNamedPart(root, _btnConfirm, "_btnConfirm");
    UI::FindNamedPart(root, _trigger, "_trigger");
}

// Runs twice on the awaiting path, from Init and from InitMenuAsync. Replacing the handlers
// instead of adding them leaves one per button, so a tap confirms once.
void ConfigSelectMenu::AddClickEvent() {
    platform::WeakRef<ConfigSelectMenu> self = this;
    if (_trigger)
        platform::ui::UiEventListener::Get(_trigger.Get())->onClick.Replace([self](GameObject*) {
            if (self)
                self->unpopMe();
        });
    if (_btnConfirm)
        platform::ui::UiEventListener::Get(_btnConfirm.Get())->onClick.Replace([self](GameObject*) {
            if (self)
                self->ClickConfirm();
        });
}

platform::Routine ConfigSelectMenu::Init() {
    AddClickEvent();
    co_await MenuBase::Init();
}

void ConfigSelectMenu::InitPopUpList(std::uint32_t startId) {
    if (!_grid || !_conCfgPrefab)
        return;
    platform::WeakRef<ConfigSelectMenu> self = this;
    for (const auto& record : LoadoutEntries::Records()) {
        UIShowOneBattleConfig* row = CopyRow(*_conCfgPrefab, *_grid);
        row->Id = record->id();
        row->Show(LoadoutEntries::ArtifactIcon(record->artifact()),
                  LoadoutEntries::ShownName(record->name()));
        // Hooked up before the start row is switched on below, so a change raised by that
        // preselection also reaches OnToggleChange.
        if (auto* toggle = row->SelectToggle())
            toggle->OnChange.Add([self] {
                if (self)
                    self->OnToggleChange();
            });
        if (_predicate)
            row->SetIsEnabled(_predicate(*record));
        _allItems.emplace_back(row);
    }
    // Stops at the first row with the start id; an id that no row carries preselects nothing here.
    for (const auto& row : _allItems) {
        if (row && row->Id == startId) {
            if (auto* toggle = row->SelectToggle())
                toggle->SetValue(true);
            break;
        }
    }
    // The placeholder stays out of _allItems and its toggle is disabled, so it cannot become the
    // selected id.
    if (Data::UserData::Instance().BattleConfig()->Count() <= LoadoutEntries::MaxStoredForMore) {
        UIShowOneBattleConfig* more = CopyRow(*_conCfgPrefab, *_grid);
        more->GetGameObject()->SetName("NotBought");
        more->Show("", UI::TranslationManager::GetTransResultById(NotBoughtText));
        if (auto* toggle = more->SelectToggle())
            toggle->SetEnabled(false);
    }
    _grid->Reposition();
}

void ConfigSelectMenu::OnToggleChange() {
    platform::ui::UiToggle* active =
        platform::ui::UiToggle::GetActiveToggle(UIShowOneBattleConfig::ToggleGroup);
    // With no active toggle in the group the last recorded id is kept.
    if (!active)
        return;
    for (const auto& row : _allItems) {
        if (row && row->SelectToggle() == active) {
            _selectId = row->Id;
            return;
        }
    }
}

void ConfigSelectMenu::ClickConfirm() {
    // The callback must run before the close: unpopMe answers -1, which would otherwise reach an
    // awaiting caller ahead of the chosen id.
    if (_onCfgSelected)
        _onCfgSelected(_selectId);
    unpopMe();
}

void ConfigSelectMenu::InitMenu(std::uint32_t startId, Selected onCfgSelected,
                                Predicate predicate) {
    _onCfgSelected = std::move(onCfgSelected);
    _predicate = std::move(predicate);
    InitPopUpList(startId);
}

void ConfigSelectMenu::Answer(std::int32_t id) {
    // The member is emptied before the result is set, so one wait gets one answer. Confirming id 3
    // calls Answer(3), and the Answer(-1) of the close that follows finds nothing to complete.
    if (auto sub = std::exchange(_selectSub, nullptr))
        sub->TrySetResult(id);
}

platform::Task<std::int32_t> ConfigSelectMenu::InitMenuAsync(std::uint32_t startId,
                                                             Predicate predicate) {
    // The open routine ran when the menu opened; its click handlers are all it adds.
    AddClickEvent();
    // A call made while another is still waiting shares its source, so both receive the same
    // answer.
    if (!_selectSub)
        _selectSub = std::make_shared<platform::TaskCompletionSource<std::int32_t>>();
    // This local reference keeps the source alive after Answer has cleared the member.
    const auto sub = _selectSub;
    _predicate = std::move(predicate);
    platform::WeakRef<ConfigSelectMenu> self = this;
    _onCfgSelected = [self](std::uint32_t id) {
        if (self)
            self->Answer(static_cast<std::int32_t>(id));
    };
    InitPopUpList(startId);
    platform::Task<std::int32_t> chosen = sub->Task();
    co_return co_await chosen;
}

void ConfigSelectMenu::unpopMe(bool cached) {
    Answer(-1);
    MenuBase::unpopMe(cached);
}

}  // namespace Orvex::Hero
