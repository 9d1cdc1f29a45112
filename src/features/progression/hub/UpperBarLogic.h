// UpperBarLogic: the strip at the top of every screen ("UpperBar", global group): the avatar, the
// promotion and level, combat power, the experience bar, gold, coins and diamonds, the vitality with
// its refill countdown and a one-line hint area whose lines queue. Everything is bound to the player
// store and redraws on change; the avatar is a UI::RoleAvatar.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Data {
class UserData;
struct GroupRoomChangeMsg;
}  // namespace Orvex::Data

namespace Orvex::UI {
class RoleAvatar;
}

namespace Orvex::Hub {

class UpperBarLogic final : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "UpperBar";
    // Widgets, by their names below the bar.
    static constexpr const char* Vip = "VIP";
    static constexpr const char* Exp = "Exp";
    static constexpr const char* ExpFullHint = "ExpFullHint";
    static constexpr const char* Badge = "Badge";
    static constexpr const char* UserLv = "UserLv";
    static constexpr const char* Name = "Name";
    static constexpr const char* Atk = "ATK";
    static constexpr const char* GoldVal = "GoldVal";
    static constexpr const char* DiamondVal = "DiamondVal";
    static constexpr const char* CoinVal = "DiamondVal2";
    static constexpr const char* VitalityProgress = "VitalityHPProgress";
    static constexpr const char* VitalityCountDown = "VitalityHPCountDown";
    // The countdown's caption, a child of it: "VitalityHPCountDown/Caption".
    static constexpr const char* VitalityCaption = "Caption";
    static constexpr std::int32_t VitalityCaptionText = 10607;
    static constexpr const char* AvatarButton = "avatar";
    static constexpr const char* ChargeButton = "+";
    static constexpr const char* RaidHint = "RaidHint";
    static constexpr const char* FlyPanel = "FlyPanel";
    static constexpr float HintSeconds = 3.5f;
    static constexpr float LastHintExtraSeconds = 1.5f;
    static constexpr float RaidFullSeconds = 8;
    // Term keys of the group-raid hints; the quit hint's {0} is the leaving player's name.
    static constexpr const char* RaidTeamFull = "RaidHint_TeamFull";
    static constexpr const char* RaidPlayerQuit = "RaidHint_PlayerQuit";
    static constexpr const char* RaidTeamDissolve = "RaidHint_TeamDissolve";
    static constexpr const char* RaidStart = "RaidHint_Start";
    static constexpr const char* RaidSuccess = "RaidHint_Success";
    static constexpr const char* RaidFail = "RaidHint_Fail";
    static constexpr const char* RaidJoin = "RaidHint_Join";

    UpperBarLogic() = default;
    UpperBarLogic(const UpperBarLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(UpperBarLogic)

    static UpperBarLogic* Instance();
    // The avatar widget of the bar, null when the layout has none.
    UI::RoleAvatar* Avatar() const;
    // The panel over the bar that flying rewards are drawn on (spelled as the callers know it); null
    // when the layout has none.
    platform::Transform* FlyPanle() const;
    void Show(bool isshow);
    // Queues one line for the hint area.
    void ShowHint(std::string hint);
    void ShowExp(double exp);
    void ShowVip();
    // The vitality countdown shown while the vitality is below its cap and a refill is counted.
    void ShowVitalityCountdown();
    // The hint of the held group room's state: the member's news of the room, or the owner's
    // reminder every 8 s while the waiting room is full.
    void ShowRaidState();
    // The owner's hints of a room change: full, or a member left; no room: dissolved.
    void ShowRoomChange(const Data::GroupRoomChangeMsg& change);
    // Sets the button layer's mail red point, unless the mail menu is the current one.
    static void ShowMailRedPoint(bool shown);
    std::string LabelText(const char* name) const;
    // The line the hint area shows now; empty while idle.
    std::string HintShown() const;

    void onStart() override;
    void OnEnable() override;
    void OnBtnClick(platform::GameObject* btn) override;

private:
    platform::GameObject* Child(const char* name) const;
    void SetLabel(const char* name, const std::string& text) const;
    void ShowLevel();
    platform::Routine ShowHints();
    platform::Routine Fade(float to, float seconds);
    platform::Routine ShowRaidFull();
    void SubscribeRaidNews();

    static inline platform::WeakRef<UpperBarLogic> _instance;
    std::deque<std::string> _raidHint;
    bool _cutLastWait = false;
    platform::Coroutine _hinting;
    platform::Coroutine _raidFullCoroutine;
};

}  // namespace Orvex::Hub
