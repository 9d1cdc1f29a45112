#include "ui/widgets/CardLooks.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"

namespace Orvex::Supporters {

void LightStars(const std::vector<platform::ui::UiSprite*>& stars, std::uint32_t level) {
    for (std::size_t i = 0; i < stars.size(); ++i)
        stars[i]->SetSpriteName(i < level ? "imgStar_1" : "imgStar_2");
}

void ShowLock(bool locked, const std::string& des, platform::ui::UiLabel* label,
              platform::GameObject* lockedGo, platform::GameObject* unlockedGo) {
    if (label)
        label->SetText(des);
    platform::ui::UiTools::SetActive(lockedGo, locked);
    platform::ui::UiTools::SetActive(unlockedGo, !locked);
}

void TakesTapsWhileWired(platform::ui::UiButton* button) {
    if (button == nullptr)
        return;
    platform::GameObject* go = button->GetGameObject();
    auto* collider = go->GetComponent<platform::ui::UiCollider>();
    const bool wired = !button->OnClickList.Empty();
    if (wired && collider == nullptr)
        platform::ui::UiTools::AddWidgetCollider(go);
    else if (!wired && collider != nullptr)
        platform::Component::DestroyImmediate(collider);
}

}  // namespace Orvex::Supporters
