// A small card of another player with a follow button; reports its closing to whoever opened it.
// Nothing in the game opens it yet.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiLabel;
}
namespace Orvex::Data {
class UserData;
}

namespace Orvex::Friends {

class FollowMenu : public UI::MenuBase {
public:
    FollowMenu() = default;
    FollowMenu(const FollowMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(FollowMenu)

    // Fills the card from the player's cached summary, which the caller makes sure of.
    void Init(std::shared_ptr<Data::UserData> target, std::function<void()> menuClosed);
    void OnBtnClick(platform::GameObject* btn) override;
    void unpopMe(bool cached) override;
    using UI::MenuBase::unpopMe;
    platform::Routine ShowCharacterView();
    // Fills the labels named by `names` under `root` with `values`, in order.
    void SetText(platform::GameObject* root, const std::vector<std::string>& names,
                 const std::vector<std::string>& values);

    std::uint32_t TargetId() const { return _targetId; }

private:
    platform::ui::UiLabel* Label(platform::GameObject* root, const std::string& name);

    std::uint32_t _targetId = 0;
    std::shared_ptr<Data::UserData> _userdata;
    std::function<void()> _menuClosed;
    std::map<std::string, platform::ui::UiLabel*> _labelCache;
};

}  // namespace Orvex::Friends
