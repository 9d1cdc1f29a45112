// GuildEntranceMenuLogic: the panel in front of the guild boss ("GuildEntranceMenu"): the attempts
// left, whether the player's rank opens the boss, how far the boss is beaten down, and the way on
// to the guild boss menu or back to the guild menu. Main thread.
#pragma once

#include <cstdint>

#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiLabel;
class UiProgressBar;
}  // namespace platform::ui

namespace Orvex::Guild {

class GuildEntranceMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "GuildEntranceMenu";
    static constexpr std::uint32_t LEVELNEED = 50;
    enum class State { Closed = 0, Level = 1, Success = 2 };

    GuildEntranceMenuLogic() = default;
    GuildEntranceMenuLogic(const GuildEntranceMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(GuildEntranceMenuLogic)

    platform::Routine Init() override;
    void OnAwake() override;
    void OnBtnClick(platform::GameObject* btn) override;
    void OnDestroy() override;

    void Subscribe();
    void SetState(State state);
    void GotoUnlock(platform::GameObject* button);
    void GotoBossInfo(platform::GameObject* button);

    platform::ui::UiLabel* _remainning = nullptr;
    platform::ui::UiProgressBar* _progress = nullptr;
    platform::GameObject* _lock = nullptr;
    platform::ui::UiLabel* _tip = nullptr;
    platform::ui::UiLabel* _level = nullptr;

private:
    platform::rx::CompositeDisposable _lifetime;
};

}  // namespace Orvex::Guild
