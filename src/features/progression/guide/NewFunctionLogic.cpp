/*
 * Builds the notice menu from code and plays it: one of two holders is shown with its text, and
 * after a pause an icon flies to the target and the menu closes. The template builder stores the
 * parts in child references, which the copy constructor carries over and the getters resolve
 * against the menu's own object. InitAsMain or InitAsBattle has to be called on the opened menu,
 * since these start the flight that also closes it. The flights hold menu and target weakly and
 * test the menu again after each wait. IsUnpoped is how NewFunctionManager learns that the notice
 * is over.
 */
#include "features/progression/guide/NewFunctionLogic.h"

#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/SpriteFrame.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/AutoDepth.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/PopupMenus.h"

namespace Orvex::Guide {
namespace {

using Config::SystemUnlockType;
using platform::GameObject;
using platform::ui::UiTools;

// A missing object or one without a widget gives 0, which BattleFlight tests before it divides.
float WidgetWidth(const platform::GameObject* object) {
    const auto* widget = object ? object->GetComponent<platform::ui::UiWidget>() : nullptr;
    return widget ? widget->LocalSize().x : 0.0f;
}

platform::ui::UiLabel* NameLabel(GameObject* parent, float y) {
    auto* label = UiTools::AddWidget<platform::ui::UiLabel>(parent, "Name");
    label->SetTrueTypeFont(UI::PopupMenus::Font());
    label->SetFontSize(30);
    label->SetDimensions(400, 48);
    label->GetTransform()->SetLocalPosition({0, y, 0});
    return label;
}

void BuildNewPlayMenu(GameObject& root, NewFunctionLogic& menu) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(300);
    // Over the menus opened while it shows, and out of their stack: it closes by itself whenever
    // its time is up, and a menu leaving from the middle of the stack would lower the depth of
    // the next one to that of the top one.
    root.AddComponent<UI::AutoDepth>()->DepthType = UI::AutoDepthType::AlwaysOnTop;

    // The icon flies onto a building of the town or a button of the battle: the notice dims what
    // it flies over, so the names it crosses read as under it, and takes the taps on it until it
    // closes by itself.
    auto* veil = UiTools::AddWidget<platform::ui::UiSprite>(&root, "Veil");
    veil->SetSpriteName("mask");
    veil->SetDimensions(1440, 3120);
    UiTools::AddWidgetCollider(veil->GetGameObject());

    GameObject* main = GameObject::Create("HolderMain", &root);
    auto* bg = UiTools::AddWidget<platform::ui::UiSprite>(main, "Bg");
    bg->SetSpriteName("newplay_bg");
    bg->SetDimensions(480, 300);
    auto* icon = UiTools::AddWidget<platform::ui::Ui2DSprite>(main, "Icon");
    // The town layout's picture is the template's own (the battle layout's is chosen per system).
    icon->SetSprite2D(platform::ui::SpriteFrame::WholeTexture(
        platform::ui::UiImage::Named("newplay_icon", 160, 160), "newplay_icon"));
    icon->SetDimensions(160, 160);
    icon->GetTransform()->SetLocalPosition({0, 40, 0});
    menu._holderMain.Set(main);
    menu._spriteMain.Set(icon);
    menu._nameMain.Set(NameLabel(main, -90));

    GameObject* battle = GameObject::Create("HolderBattle", &root);
    auto* battleFrame = UiTools::AddWidget<platform::ui::UiSprite>(battle, "IconFrame");
    battleFrame->SetSpriteName("newplay_frame");
    battleFrame->SetDimensions(140, 140);
    battleFrame->GetTransform()->SetLocalPosition({0, 40, 0});
    // The icon hangs under the frame because BattleFlight finds the frame as the icon's parent and
    // flies the two together. It gets no sprite here: InitAsBattle sets one per system.
    auto* battleIcon =
        UiTools::AddWidget<platform::ui::UiSprite>(battleFrame->GetGameObject(), "Icon");
    battleIcon->SetDimensions(120, 120);
    menu._holderBattle.Set(battle);
    menu._spriteBattle.Set(battleIcon);
    menu._nameBattle.Set(NameLabel(battle, -80));
    // The template starts in the town layout. Both Init methods switch both holders, so this state
    // lasts only until one of them runs.
    battle->SetActive(false);
}

}  // namespace

NewFunctionLogic::NewFunctionLogic(const NewFunctionLogic& other)
    : UI::MenuBase(other), _isUnpoped(other._isUnpoped) {
    // The references are copied against the source's root, while the getters below pass this
    // object's own root.
    const GameObject* source = other.GetGameObject();
    _holderMain.CopyFrom(other._holderMain, source);
    _holderBattle.CopyFrom(other._holderBattle, source);
    _spriteMain.CopyFrom(other._spriteMain, source);
    _nameMain.CopyFrom(other._nameMain, source);
    _spriteBattle.CopyFrom(other._spriteBattle, source);
    _nameBattle.CopyFrom(other._nameBattle, source);
}

GameObject* NewFunctionLogic::HolderMain() const {
    return _holderMain.Get(GetGameObject());
}
GameObject* NewFunctionLogic::HolderBattle() const {
    return _holderBattle.Get(GetGameObject());
}
platform::ui::Ui2DSprite* NewFunctionLogic::SpriteMain() const {
    return _spriteMain.Get(GetGameObject());
}
platform::ui::UiLabel* NewFunctionLogic::NameMain() const {
    return _nameMain.Get(GetGameObject());
}
platform::ui::UiSprite* NewFunctionLogic::SpriteBattle() const {
    return _spriteBattle.Get(GetGameObject());
}
platform::ui::UiLabel* NewFunctionLogic::NameBattle() const {
    return _nameBattle.Get(GetGameObject());
}

void NewFunctionLogic::Register() {
    ORVEX_MENU(MenuName, NewFunctionLogic, &BuildNewPlayMenu);
}

// InitAsBattle takes its icon from here. A system without a case gets an empty name.
std::string NewFunctionLogic::GetIconNameByType(SystemUnlockType flag) {
    switch (flag) {
        case SystemUnlockType::Search:
            return "icon_blessingBox";
        case SystemUnlockType::Vitality:
            return "icon_shang";
        case SystemUnlockType::Encounter:
            return "icon_ZaoYu";
        default:
            return "";
    }
}

void NewFunctionLogic::InitAsMain(const std::string& unlockName, platform::Transform* flyTarget) {
    // A menu object used again still carries the flag from its last closing. Left set, it would
    // end the wait in NewFunctionManager::Notice at the first test.
    _isUnpoped = false;
    if (GameObject* holder = HolderMain())
        holder->SetActive(true);
    if (GameObject* holder = HolderBattle())
        holder->SetActive(false);
    if (auto* name = NameMain())
        name->SetText(unlockName);
    // Both pointers turn into weak references in this call, so the routine may outlive the menu
    // and the button.
    platform::RoutineRunner::Main().StartCoroutine(TownFlight(this, flyTarget));
}

void NewFunctionLogic::InitAsBattle(const std::string& lockName, platform::Transform* flyTarget,
                                    SystemUnlockType flag) {
    _isUnpoped = false;
    if (GameObject* holder = HolderBattle())
        holder->SetActive(true);
    if (GameObject* holder = HolderMain())
        holder->SetActive(false);
    if (auto* icon = SpriteBattle())
        icon->SetSpriteName(GetIconNameByType(flag));
    if (auto* name = NameBattle())
        name->SetText(lockName);
    platform::RoutineRunner::Main().StartCoroutine(BattleFlight(this, flyTarget));
}

GameObject* NewFunctionLogic::CopyHere(GameObject* source) {
    GameObject* copy = Flint::FlintExtensions::Clone(source);
    Flint::FlintExtensions::setParent(copy, GetTransform(), 1.0f);
    // The position is set after the reparenting, so the copy lies over the source whatever the new
    // parent did to its local position.
    copy->GetTransform()->SetPosition(source->GetTransform()->Position());
    return copy;
}

platform::Routine NewFunctionLogic::TownFlight(platform::WeakRef<NewFunctionLogic> self,
                                               platform::WeakRef<platform::Transform> target) {
    co_await platform::WaitForSeconds{DisplaySeconds};
    if (!self)
        co_return;
    if (auto* icon = self->SpriteMain()) {
        // Cloned while the icon is still enabled, so the copy stays visible when the original is
        // hidden on the next line.
        GameObject* copy = self->CopyHere(icon->GetGameObject());
        icon->SetEnabled(false);
        // The target is read only now, after the pause. If the button has gone meanwhile it is
        // null, and Fly just waits out its time.
        co_await self->Fly(copy, target.Get(), FlySeconds, TownFlyScale);
        if (!self)
            co_return;
    }
    self->unpopMe();
}

platform::Routine NewFunctionLogic::BattleFlight(platform::WeakRef<NewFunctionLogic> self,
                                                 platform::WeakRef<platform::Transform> target) {
    co_await platform::WaitForSeconds{DisplaySeconds};
    if (!self)
        co_return;
    auto* icon = self->SpriteBattle();
    platform::Transform* frame = icon ? icon->GetTransform()->Parent() : nullptr;
    if (frame != nullptr) {
        GameObject* source = frame->GetGameObject();
        // The order matters: the copy and both widths are taken from the frame before it is
        // destroyed.
        GameObject* copy = self->CopyHere(source);
        const float sourceWidth = WidgetWidth(source);
        const float targetWidth = target ? WidgetWidth(target->GetGameObject()) : 0.0f;
        GameObject::Destroy(source);
        // A frame 140 wide and a button 70 wide give 70 / 140 = 0.5, so the copy lands at the
        // button's width. A target without a widget counts as 0 wide and the copy shrinks to
        // nothing; a frame of width 0 keeps scale 1.
        const float scale = sourceWidth > 0.0f ? targetWidth / sourceWidth : 1.0f;
        co_await self->Fly(copy, target.Get(), FlySeconds, scale);
        if (!self)
            co_return;
    }
    // Reached without an icon or frame too, so the notice closes in that case as well and its
    // waiting owner goes on.
    self->unpopMe();
}

platform::Routine NewFunctionLogic::Fly(GameObject* obj, platform::Transform* targetTrans,
                                        float flyTime, float targetScale) {
    if (obj != nullptr && targetTrans != nullptr) {
        // The target sits under another parent, so its world position is converted. The result
        // suits `obj` only as a direct child of this menu, which CopyHere makes it.
        const platform::Vector3 local =
            GetTransform()->InverseTransformPoint(targetTrans->Position());
        platform::ui::TweenPosition::Begin(obj, flyTime, local);
        platform::ui::TweenScale::Begin(obj, flyTime, {targetScale, targetScale, targetScale});
    }
    // Waits equally long with or without tweens. Nothing of the menu or the target is used after
    // this point, so either may vanish during the flight.
    co_await platform::WaitForSeconds{flyTime};
}

void NewFunctionLogic::unpopMe(bool cached) {
    UI::MenuBase::unpopMe(cached);
    // Set after the base has done its closing, so code that sees the flag finds that step already
    // behind it.
    _isUnpoped = true;
}

}  // namespace Orvex::Guide
