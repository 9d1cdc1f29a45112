/*
 * Slides the hub's side menu in and out and passes taps on the centre to the town. ShowSideMenu
 * toggles the menu, starts the Slide coroutine and sets the mask; a tap on the mask, or
 * BeforeClick, closes the menu through Reset. _canClick is the lock between them: it is false
 * while a slide runs, and a toggle in that time is ignored.
 */
#include "features/hub/UIShowMainComm.h"

#include "features/hub/HubGroups.h"
#include "features/hub/MainMenuLogic.h"
#include "features/hub/MainScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"

namespace Orvex::Hub {

using platform::GameObject;

void UIShowMainComm::BeforeClick() {
    MainMenuLogic* menu = MainMenuLogic::Instance();
    if (UIShowMainComm* comm =
            menu ? menu->GetGameObject()->GetComponentInChildren<UIShowMainComm>(true) : nullptr)
        comm->Reset();
}

// Subscribe adds handlers, so a second call would make each tap act twice. They hold a weak
// reference because a tap may come after this component is gone.
void UIShowMainComm::InitMenu() {
    platform::WeakRef<UIShowMainComm> self(this);
    if (GameObject* mask = GetGameObject()->Find(Mask))
        platform::ui::UiEventListener::Get(mask)->onClick.Subscribe([self](GameObject*) {
            if (UIShowMainComm* me = self.Get())
                me->Reset();
        });
    // Drags on the centre and the mask move nothing.
    if (GameObject* centre = GetGameObject()->Find(CenterArea))
        platform::ui::UiEventListener::Get(centre)->onClick.Subscribe([self](GameObject* tapped) {
            if (UIShowMainComm* me = self.Get())
                me->OnCenterTap(tapped);
        });
}

void UIShowMainComm::OnCenterTap(GameObject* tapped) {
    if (!HubGroups::TownShown())
        return;
    MainMenuLogic* menu = MainMenuLogic::Instance();
    (void)tapped;  // the town casts its own ray from the touch
    if (MainScene* town = menu ? menu->GetMainScene() : nullptr)
        town->OnClick();
}

// MaskActive changes only together with a mask that exists.
void UIShowMainComm::SetMask(bool shown) {
    if (GameObject* mask = GetGameObject()->Find(Mask)) {
        mask->SetActive(shown);
        MaskActive.SetValue(shown);
    }
}

void UIShowMainComm::ShowSideMenu() {
    if (!_canClick)
        return;
    // Locked before the slide starts: a second slide would take half-moved positions as its
    // starting points and leave the layers off their places.
    _canClick = false;
    const bool wasOut = SideMenuOut();
    _currentOffsetMenu = wasOut ? 0 : TotalOffsetMenu;
    StartCoroutine(Slide(wasOut ? -TotalOffsetMenu : TotalOffsetMenu));
    SetMask(!wasOut);
}

platform::Routine UIShowMainComm::Slide(float dy) {
    std::vector<platform::WeakRef<platform::Transform>> moving;
    std::vector<platform::Vector3> from;
    for (const char* name : {MenuLayer, Top})
        if (GameObject* o = GetGameObject()->Find(name)) {
            moving.emplace_back(o->GetTransform());
            from.push_back(o->GetTransform()->LocalPosition());
        }
    float t = 0;
    while (true) {
        t += platform::Time::deltaTime();
        const float f = t >= SlideSeconds ? 1.0f : t / SlideSeconds;
        // Each position is computed from the saved start, not added to the last one, so uneven
        // frames cause no drift. A quarter of SlideSeconds gives dy * 0.25, and f, limited to 1,
        // ends exactly at dy. A transform destroyed meanwhile is skipped.
        for (std::size_t i = 0; i < moving.size(); ++i)
            if (platform::Transform* tr = moving[i].Get())
                tr->SetLocalPosition({from[i].x, from[i].y + dy * f, from[i].z});
        if (f >= 1)
            break;
        co_await platform::NextFrame{};
    }
    _canClick = true;
}

// Only ever closes: nothing happens when the menu is already in.
void UIShowMainComm::Reset() {
    if (SideMenuOut())
        ShowSideMenu();
}

}  // namespace Orvex::Hub
