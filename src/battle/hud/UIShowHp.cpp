/*
 * Binds a bar to one fighter and keeps it in step with that fighter's HP. ShowHP stores the
 * target, its offset and the optional name and rank, then subscribes to ReactiveHp;
 * OnTargetHpChange turns the published values into a share of max HP for the slider base.
 */
#include "battle/hud/UIShowHp.h"

#include <string>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/hud/HudLook.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/text/NewUIText.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

namespace Orvex::Data {

platform::GameObject* UIShowHp::PersonNameHolder() const {
    return HudLook::At<platform::GameObject>(GetGameObject(), "NameHolder");
}
platform::ui::UiLabel* UIShowHp::PersonName() const {
    return HudLook::At<platform::ui::UiLabel>(GetGameObject(), "NameHolder/Name");
}
platform::ui::UiSprite* UIShowHp::PersonRank() const {
    return HudLook::At<platform::ui::UiSprite>(GetGameObject(), "NameHolder/Rank");
}

void UIShowHp::ShowHP(Person* target, const ShowHpPersonInfo* info) {
    Target = target != nullptr ? target->GetTransform() : nullptr;
    // Set before the subscription below, because OnTargetHpChange reads max HP through it.
    _target = target;
    TargetOffset =
        platform::Vector3(0, 1, 0) * ((target != nullptr ? target->PhysicsHeight : 0) + HeadRoom);
    RayCastObj = HudLook::PlaneObject();
    oosLastFrame.reset();
    // Dropped before the null test, so a bar bound again, or bound to null, stops hearing its
    // former fighter.
    sbc.Dispose();
    if (target != nullptr)
        sbc = target->ReactiveHp.Subscribe([this](float hp) { OnTargetHpChange(hp); });
    if (platform::GameObject* holder = PersonNameHolder()) {
        holder->SetActive(info != nullptr);
        if (info != nullptr) {
            if (auto* name = PersonName())
                name->SetText(UI::NewUIText::EscapeMarkup(info->personName));
            if (auto* rank = PersonRank())
                rank->SetSpriteName("lv" + std::to_string(info->level));
        }
    }
}

void UIShowHp::OnTargetHpChange(float hp) {
    Person* target = _target.Get();
    const float maxHp =
        target != nullptr && target->PersonAttr() != nullptr ? target->PersonAttr()->MaxHp : 0;
    // Without a known maximum, any HP above 0 fills the bar and 0 empties it. With one, 50 of 200
    // gives 0.25.
    UIShowSlider::OnHpChange(maxHp > 0 ? hp / maxHp : (hp > 0 ? 1.0f : 0.0f));
}

}  // namespace Orvex::Data
