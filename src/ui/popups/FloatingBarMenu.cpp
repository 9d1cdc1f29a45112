#include "ui/popups/FloatingBarMenu.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UiLabel.h"
#include "ui/menu/UIManager.h"

namespace Orvex::UI {

void FloatingBarMenu::OnAwake() {
    MenuBase::OnAwake();
    platform::GameObject* content = GetGameObject()->Find("Content");
    contentLabel = content ? content->GetComponent<platform::ui::UiLabel>() : nullptr;
    destroyBar = GetGameObject()->GetComponent<platform::ui::TweenAlpha>();
    moveBar = GetGameObject()->GetComponent<platform::ui::TweenPosition>();
}

FloatingBarMenu* FloatingBarMenu::setText(const std::string& text) {
    if (contentLabel)
        contentLabel->SetText(text);
    return this;
}

void FloatingBarMenu::InitMenu() {
    _anim = GetGameObject()->GetComponentInChildren<platform::Animator>(true);
}

void FloatingBarMenu::GetMeFromCache() {
    GetTransform()->SetLocalPosition({0, 0, 0});
    if (_anim)
        _anim->SetEnabled(true);
}

void FloatingBarMenu::CacheMe() {
    GetTransform()->SetLocalPosition({10000, 0, 0});
    if (_anim)
        _anim->SetEnabled(false);
}

void FloatingBarMenu::Play() {
    GetGameObject()->SetActive(true);
    GetMeFromCache();
    UIManager* host = UIManager::BaseInstance();
    if (!host)
        return;
    if (_destroyMe.IsRunning())
        host->StopCoroutine(_destroyMe);
    _destroyMe = host->StartCoroutine(PlaySequence(this));
}

platform::Routine FloatingBarMenu::PlaySequence(platform::WeakRef<FloatingBarMenu> self) {
    self->_isPlaying = true;
    if (self->_anim) {
        self->_anim->SetEnabled(false);
        self->_anim->SetEnabled(true);
        self->_anim->Play("in");
    }
    if (self->destroyBar) {
        self->destroyBar->SetDuration(1.0f);
        self->destroyBar->SetDelay(0.2f);
        self->destroyBar->ResetToBeginning();
        self->destroyBar->SetEnabled(false);
    }
    if (self->moveBar) {
        self->moveBar->ResetToBeginning();
        self->moveBar->SetEnabled(false);
    }
    co_await platform::WaitForSeconds{0.5f};
    if (!self)
        co_return;
    if (self->moveBar)
        self->moveBar->PlayForward();
    if (self->destroyBar)
        self->destroyBar->PlayForward();
    co_await platform::WaitForSeconds{3.0f};
    if (!self)
        co_return;
    if (self->Managed) {
        self->CacheMe();
    } else {
        if (self->moveBar)
            self->moveBar->ResetToBeginning();
        if (self->destroyBar)
            self->destroyBar->ResetToBeginning();
        self->GetGameObject()->SetActive(false);
    }
    self->_isPlaying = false;
}

}  // namespace Orvex::UI
