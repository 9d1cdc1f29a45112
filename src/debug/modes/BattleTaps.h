// BattleTaps: what a player's finger taps to go on in the main battle, found for the run's finger
// and the mode driver (each taps it through the input a finger uses): the bottom bar's fight button
// that brings the battle from behind the town, the HUD's smart-idle switch, and the floor boss's
// challenge button where the game does not challenge the boss by itself; and the promotion the top
// bar asks for once the experience is full.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class GameObject;
}

namespace Orvex::Debug {
class TapRoute;
}

namespace Orvex::Debug::BattleTaps {

// The bottom bar's fight button while the main battle runs behind the idle town, or no battle runs
// at all (the login's chain of pop-ups over, no menu stacked over the town, no guide showing); else
// null.
platform::GameObject* FightButton();
// The town can be reached as a player reaches it: from the main battle in front while no boss
// fight runs or comes and no floor change is under way (the battle's town button shows), or the
// town is in front already (its bottom bar shows).
bool TownReachable();
// The HUD's switch that turns smart idle on, while the main battle is in front, the switch is
// offered and the player may use smart idle; else null.
platform::GameObject* SmartIdleSwitch();
// The floor boss's challenge button while the main battle is in front, the button shows and the
// game will not challenge the boss by itself (no automatic challenge, or one that may not click
// now: a floor with a plot guide, a boss that beat the hero); else null.
platform::GameObject* BossButton();

// The floor boss's button paced as a player taps it, once a challenge: after a tap it is left alone
// until the challenge has shown its boss and that fight is over, the floor has changed, or
// kRefusedSeconds have passed without a boss (a refused challenge: a story asking for an artifact).
class BossButtonPace {
public:
    static constexpr double kRefusedSeconds = 30;
    // BossButton() when a tap is due; called each frame it is asked, it also follows the fight.
    platform::GameObject* Due();
    void Tapped();

private:
    std::optional<double> _tappedAt;
    std::int32_t _floor = 0;
    bool _bossSeen = false;
};

// Whether the promotion menu would offer its step: the stage's conditions met (the button enabled)
// and a step beyond it in the table.
bool PromotionOffered();

// The promotion a player takes as soon as the top bar reads the experience full (its three
// captions: promote, break through, promote to level N): the battle's town button, 角色, 晋升角色,
// 晋升 and its confirmation (a login pop-up over the town closed first), the pop-up of what it
// reached closed, then back out of both menus (the
// town's fight button brings the battle back). A promotion the tap left as it was (one the player
// cannot pay for, a step that never showed) is not tried again for kHoldSeconds. Each promotion
// taken is a battle log line "promotion <level> <stage>" and a printed line.
class PromotionSteps {
public:
    static constexpr double kStuckSeconds = 30;
    static constexpr double kHoldSeconds = 120;
    using Print = std::function<void(const std::string&)>;

    PromotionSteps();
    ~PromotionSteps();
    // Cheap: the top bar shows the experience full (and no hold is on), or a promotion is under way.
    bool Due();
    // One frame of it: the next step tapped once it shows, a pop-up over the town closed first
    // (`closePopup`: true when it tapped one). True while the promotion is under way.
    bool Press(const Print& print, const std::function<bool()>& closePopup);

private:
    std::unique_ptr<TapRoute> _route;
    std::uint32_t _level = 0;
    std::int32_t _stage = 0;
    std::optional<double> _heldUntil;
};

}  // namespace Orvex::Debug::BattleTaps
