// GuildMenuPromote: the guild menu's promotion page. The members' contributions toward the 500
// diamonds of the promotion (one row each, largest first), the total, the player's contribution
// (the amount corrected to what is missing and what the player holds) and the promotion itself.
// The guild menu opens it and gives it OnLayerClosed. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform::ui {
class UiGrid;
class UiInputField;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::Guild {

class GuildMenuPromote : public platform::Behaviour {
public:
    GuildMenuPromote() = default;
    GuildMenuPromote(const GuildMenuPromote& other) : platform::Behaviour(other) {}
    PLATFORM_CLONABLE(GuildMenuPromote)

    // The template's parts by name: "ItemPref", "Grid", "total", "input", "btnRaise", "btnPromote",
    // "btnBack".
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AddClickEvent();
    void Observe();
    void InitItems();
    void InitItem(std::uint32_t userid,
                  const std::shared_ptr<platform::rx::ReactiveProperty<std::int64_t>>& contri);
    void Raise();
    void Promote();

    std::function<void()> OnLayerClosed;
    platform::GameObject* _pref = nullptr;
    platform::ui::UiGrid* _grid = nullptr;
    platform::ui::UiLabel* _total = nullptr;
    platform::ui::UiInputField* _input = nullptr;
    platform::GameObject* _btnRaise = nullptr;
    platform::GameObject* _btnPromote = nullptr;
    platform::GameObject* _btnBack = nullptr;
    platform::rx::ReactiveProperty<std::int64_t> _remainning{500};
    std::map<platform::GameObject*, std::shared_ptr<platform::rx::ReactiveProperty<std::int64_t>>>
        _contributionItems;

private:
    void Recount();

    platform::rx::CompositeDisposable _dis;
};

}  // namespace Orvex::Guild
