/*
 * Awake finds the 2D sprite on the object and Localize replaces its picture, using the current
 * picture's name as the key into the bundle. Start runs it once, after Awake has set the sprite.
 */
#include "ui/localization/UISpriteLocalize.h"

#include "framework/AssetBundleManager.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/SpriteFrame.h"
#include "platform/ui/Ui2DSprite.h"
#include "ui/localization/LocalizationManager.h"

namespace Orvex::UI {

void UISpriteLocalize::Awake() {
    mSprite = GetGameObject()->GetComponent<platform::ui::Ui2DSprite>();
}

void UISpriteLocalize::Localize() {
    if (platform::Localization::CurrentLanguage() == LocalizationManager::Simplified)
        return;
    if (!platform::EngineObject::IsAlive(mSprite) || !mSprite->Sprite2D())
        return;
    Flint::AssetBundleManager* bundles = Flint::AssetBundleManager::Instance();
    if (!bundles || !bundles->AssetBundle())
        return;
    const auto sprite = bundles->LoadSprite(mSprite->Sprite2D()->Name);
    // A name the bundle lacks sets a null frame, so the built-in picture does not stay in its
    // place.
    mSprite->SetSprite2D(sprite ? platform::ui::SpriteFrame::FromSprite(*sprite) : nullptr);
}

}  // namespace Orvex::UI
