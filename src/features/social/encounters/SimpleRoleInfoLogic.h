// SimpleRoleInfoLogic ("SimpleUserInfo"): the card of the player met beside the hero: summary, the
// shared 3D model, and follow, greet, invite and close buttons. Opened from the battle HUD's
// encounter panel with the met player's summary; the invitation starts the fight along.
#pragma once

#include <memory>

#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class EncounterManager;
class FriendData;
class SimpleUserData;
}  // namespace Orvex::Data

namespace Orvex::Encounters {

class SimpleRoleInfoLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "SimpleUserInfo";
    static constexpr std::int32_t FollowedText = 10559;
    static constexpr std::int32_t RewardTitleText = 10184;
    static constexpr std::int32_t BossFirstText = 10081;

    SimpleRoleInfoLogic() = default;
    SimpleRoleInfoLogic(const SimpleRoleInfoLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(SimpleRoleInfoLogic)

    // The manager whose met player the card invites; the encounter feature installs it.
    static std::function<std::shared_ptr<Data::EncounterManager>()>& Manager();

    struct ButtonStates {
        bool Follow = false;
        bool Greet = false;
    };
    // Follow while neither followed nor a friend; greet with a record greeted before today, and
    // for a followed player or friend only below the day's limit.
    static ButtonStates ButtonsFor(const Data::FriendData* record, std::int32_t greetCount);

    using MenuBase::Init;
    // [0] the met player's SimpleUserData (shared_ptr); anything else is logged and shows nothing.
    platform::Routine Init(Param param) override;
    void OnAwake() override;
    void onStart() override;

    void InitOther(const Data::SimpleUserData& d);
    void InitBtns(const Data::SimpleUserData& d);
    void FollowFriend(platform::GameObject* button);
    void GreetFriend(platform::GameObject* button);
    void Invite(platform::GameObject* button);
    platform::Task<void> InviteAsync();

    platform::WeakRef<platform::ui::UiSprite> Icon, RankIcon;
    platform::WeakRef<platform::ui::UiLabel> Name, Id, BattlePoint, Level, Rank, Promotion, Guild,
        Mood, Stage;
    platform::WeakRef<platform::ui::UiButton> _btnLookAt, _btnGreet, _btnInvite, _btnClose;
    platform::WeakRef<platform::GameObject> _viewHolder;
    std::shared_ptr<Data::SimpleUserData> _simpleUser;

private:
    bool _inviting = false;
};

}  // namespace Orvex::Encounters
