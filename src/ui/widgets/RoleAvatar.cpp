/*
 * Draws the player's picture, VIP badge and card mark from UserData in one of two ways: once,
 * through SetDescription, or continuously, through subscriptions and a timer set up by
 * SetObservableDescription. Both end in ShowCards for the card marks. Child objects are looked up
 * by name at each use.
 */
#include "ui/widgets/FindPart.h"
#include "ui/widgets/RoleAvatar.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"

namespace Orvex::UI {
namespace {

using platform::GameObject;

}  // namespace

// Callers check for null, so an avatar may lack some of these children.
GameObject* RoleAvatar::Part(const char* name) const {
    return GetGameObject()->Find(name);
}

void RoleAvatar::OnDestroy() {
    _observers.Dispose();
}

void RoleAvatar::Awake() {
    // Marks start hidden, so none shows before the player's data has been applied.
    for (const char* name : {VipGo, MonthCard, PermanentCard})
        if (GameObject* o = Part(name))
            o->SetActive(false);
}

void RoleAvatar::ShowCards(bool month, bool season) {
    if (GameObject* o = Part(PermanentCard))
        o->SetActive(season);
    // The season card takes precedence: a player with both cards sees only the PermanentCard mark.
    if (GameObject* o = Part(MonthCard))
        o->SetActive(!season && month);
}

void RoleAvatar::SetDescription(const Data::UserData& data) {
    if (auto* avatar = UI::PartAt<platform::ui::UiSprite>(GetGameObject(), AvatarSprite))
        avatar->SetSpriteName(data.Avatar()->Value().value_or(""));
    if (auto* vip = UI::PartAt<platform::ui::UiSprite>(GetGameObject(), VipSprite))
        vip->SetSpriteName("vip_" + std::to_string(data.GetVipLevel()));
    ShowCards(data.HaveMonthCard(), data.HaveSeasonCard());
}

void RoleAvatar::SetObservableDescription(Data::UserData& data) {
    // Drops the picture and VIP subscriptions of an earlier call, so they do not pile up. The data
    // is captured by reference below and must outlive the subscriptions.
    _observers.Clear();
    platform::WeakRef<RoleAvatar> self(this);
    data.Avatar()
        ->Subscribe([self](const Data::UserData::Text& name) {
            if (RoleAvatar* me = self.Get())
                if (auto* avatar =
                        UI::PartAt<platform::ui::UiSprite>(me->GetGameObject(), AvatarSprite))
                    avatar->SetSpriteName(name.value_or(""));
        })
        .AddTo(_observers);
    // The points only trigger the redraw; the badge is named from the level, so level 3 gives
    // "vip_3".
    data.VipPoint()
        ->Subscribe([self, &data](std::uint32_t) {
            if (RoleAvatar* me = self.Get())
                if (auto* vip = UI::PartAt<platform::ui::UiSprite>(me->GetGameObject(), VipSprite))
                    vip->SetSpriteName("vip_" + std::to_string(data.GetVipLevel()));
        })
        .AddTo(_observers);
    // An avatar without a MonthCard child needs no card check, so no timer starts.
    if (Part(MonthCard) == nullptr)
        return;
    auto check = [self, &data](std::int64_t) {
        if (RoleAvatar* me = self.Get())
            me->ShowCards(data.HaveMonthCard(), data.HaveSeasonCard());
    };
    // Runs once now, since the interval's first tick comes only after a second.
    check(0);
    platform::rx::Interval(1.0).Subscribe(check).AddTo(this);
}

void RoleAvatar::RefreshAll(const Data::UserData& data) {
    // Uses the one-time drawing, so existing subscriptions stay as they are.
    for (RoleAvatar* avatar : GameObject::FindObjectsOfType<RoleAvatar>(true))
        avatar->SetDescription(data);
}

}  // namespace Orvex::UI
