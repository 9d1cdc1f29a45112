// ItemInfoLogic: the item information pop-up ("UI/ItemInfo"): one shared instance made on first
// use under the UI root, filled and placed beside the pressed object (kept inside the screen),
// following it every frame while the finger is down and hiding on release or when the object goes.
// The static forms are ItemInfoExtensions' ways of opening it; the skill form opens the skill pop-up.
#pragma once

#include <cstdint>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
class UiWidget;
}  // namespace platform::ui

namespace Orvex::UI {

class ItemInfoLogic : public Flint::FlintBehaviour {
public:
    ItemInfoLogic() = default;
    ItemInfoLogic(const ItemInfoLogic& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ItemInfoLogic)

    static ItemInfoLogic* Instance();
    // ItemInfoExtensions: by item id; with the cell's texts; a plain gift text.
    static void ShowItemInfo(platform::GameObject* parent, std::uint32_t itemId);
    static void ShowItemInfo(platform::GameObject* parent, const std::string& spriteName,
                             const std::string& bgSpriteName, const std::string& name,
                             const std::string& desc, const std::string& itemtype,
                             const std::string& from);
    static void ShowGiftInfo(platform::GameObject* parent, const std::string& desc);
    // The skill pop-up with its cool-down; the description in the text colour "[2F1E0F]".
    static void ShowSkillInfo(platform::GameObject* parent, const std::string& spriteName,
                              const std::string& bgSpriteName, const std::string& name,
                              const std::string& desc, const std::string& cd);

    void Set(platform::GameObject* parent, const std::string& spriteName,
             const std::string& bgSpriteName, const std::string& name, const std::string& desc);
    void Set(platform::GameObject* parent, std::uint32_t itemId);
    void SetGift(platform::GameObject* parent, const std::string& desc);
    // The core fill, then the cool-down line.
    void SetSkill(platform::GameObject* parent, const std::string& spriteName,
                  const std::string& bgSpriteName, const std::string& name, const std::string& desc,
                  const std::string& cd);
    void SetFrom(const std::string& from);
    void SetCD(const std::string& cd);
    void SwitchDesc(bool isDesc);
    void OnPress(platform::GameObject* obj, bool press);
    void SetPosition();

    // Widgets, found by name when the pop-up is created.
    platform::ui::UiSprite* Icon = nullptr;
    platform::ui::UiSprite* Bg = nullptr;
    platform::ui::UiLabel* Name = nullptr;
    platform::ui::UiLabel* ItemTypeLabel = nullptr;
    platform::ui::UiLabel* Desc = nullptr;
    platform::ui::UiLabel* GiftDesc = nullptr;
    platform::ui::UiLabel* FromTitle = nullptr;
    platform::ui::UiLabel* FromOrCD = nullptr;
    platform::GameObject* ItemDesc = nullptr;
    platform::GameObject* _pos = nullptr;
    platform::ui::UiWidget* _self = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Attach(platform::GameObject* parent);
    void HookRelease();
    void Unhook(platform::GameObject* obj);

    platform::WeakRef<platform::ui::UiWidget> _parent;
    platform::WeakRef<platform::GameObject> _hooked;
    platform::SubscriptionToken _releaseToken = 0;
};

// SkillInfoLogic: the skill information pop-up ("UI/SkillInfo"), made like the item pop-up. Only
// one of the two is in use at a time: choosing one makes it ItemInfoLogic's current instance.
class SkillInfoLogic : public ItemInfoLogic {
public:
    SkillInfoLogic() = default;
    SkillInfoLogic(const SkillInfoLogic&) = default;
    PLATFORM_CLONABLE(SkillInfoLogic)

    static SkillInfoLogic* SkillInfoInstance();
};

}  // namespace Orvex::UI
