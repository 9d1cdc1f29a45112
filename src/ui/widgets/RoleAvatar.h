// RoleAvatar: the player's avatar widget with its VIP badge and month or season card mark, shown
// on the top bar and on the card page's get animation.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/rx/CompositeDisposable.h"

namespace Orvex::Data {
class UserData;
}

namespace platform {
class GameObject;
}

namespace Orvex::UI {

class RoleAvatar final : public Flint::FlintBehaviour {
public:
    static constexpr const char* AvatarSprite = "Avatar";
    static constexpr const char* VipSprite = "Vip";
    static constexpr const char* VipGo = "VipGo";
    static constexpr const char* MonthCard = "MonthCard";
    static constexpr const char* PermanentCard = "PermanentCard";

    RoleAvatar() = default;
    RoleAvatar(const RoleAvatar& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(RoleAvatar)

    void SetDescription(const Data::UserData& data);
    void SetObservableDescription(Data::UserData& data);
    void Awake() override;
    void OnDestroy() override;
    // Redraws every avatar in the scene, hidden ones too: a bought card shows at once, not at the
    // next once-a-second check.
    static void RefreshAll(const Data::UserData& data);

private:
    platform::GameObject* Part(const char* name) const;
    void ShowCards(bool month, bool season);
    platform::rx::CompositeDisposable _observers;
};

}  // namespace Orvex::UI
