// UIPopMenuManager: the one instance of each transient pop-up (floating bar, box reward hint, reward
// list, combat-power list), opened unmanaged through the base menu manager on first use and reused;
// one destroyed with its scene is opened again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/WeakRef.h"
#include "ui/popups/FloatingRewardHint.h"

namespace Orvex::UI {

class UIPopMenuManager {
public:
    // The base menu manager's.
    static UIPopMenuManager& Instance();

    bool IsPlaying() const;
    void PopFloatingBar(const std::string& msg);
    // The floating bars asked for so far and the last one's text: what a screen said when it
    // refused to open.
    std::uint64_t FloatingBarsShown() const { return _floatingBarsShown; }
    const std::string& LastFloatingBar() const { return _lastFloatingBar; }
    void PopBoxRewardHint(const Data::ItemProto& item, std::uint32_t type,
                          const std::optional<std::string>& title);
    template <class List>
    void PopFloatingRewardMenu(const std::string& title, const List& rewards) {
        if (FloatingRewardHint* hint = RewardMenu())
            hint->Init(title, rewards);
    }
    // The reward pop-up as a titled text bar.
    void PopFloatingRewardMenuText(const std::string& msg, const std::string& title);
    void PopFloatingRewardMenuTop(const std::vector<FloatingRewardHint::BattlePointChange>& msg,
                                  const std::string& title);

    FloatingBarMenu* FloatingBar() const { return _floatingBarMenu.Get(); }
    FloatingRewardHint* RewardHint() const { return _commonRewardMenu.Get(); }
    FloatingRewardHint* BattlePointHint() const { return _commonRewardMenuTop.Get(); }
    FloatingBarMenu* BoxRewardHint() const { return _boxRewardHint.Get(); }

private:
    FloatingRewardHint* RewardMenu();

    platform::WeakRef<FloatingBarMenu> _floatingBarMenu;
    platform::WeakRef<FloatingBarMenu> _boxRewardHint;
    platform::WeakRef<FloatingRewardHint> _commonRewardMenu;
    platform::WeakRef<FloatingRewardHint> _commonRewardMenuTop;
    std::uint64_t _floatingBarsShown = 0;
    std::string _lastFloatingBar;
};

}  // namespace Orvex::UI
