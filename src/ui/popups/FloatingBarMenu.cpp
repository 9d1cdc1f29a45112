#include "ui/popups/FloatingBarMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/UIManager.h"

namespace Orvex::UI {
namespace {

using platform::ui::UiCamera;

// The bar's heights above its own place (points): its place below the middle first, then the
// middle, higher up, the upper third, then lower, down to just over the town's bottom bar (a
// screen whose cards fill the middle and the top, the draw's pools, has room only there).
constexpr float kPlaces[] = {0, 250, 500, 700, -120, -240, -360};
constexpr float kRecheckSeconds = 0.25f;

// The buttons, cells and tabs of other screens that a finger tapping on `back` would press: the
// top-most collider under each of a grid of points on it, but veils and backdrops (half the
// screen or more).
std::size_t TapsUnder(const UiCamera& camera, const platform::ui::UiWidget& back,
                      const platform::Transform* bar) {
    const auto corners = back.WorldCorners();
    const platform::Vector2 low = camera.WorldToScreenPoint(corners[0]);
    const platform::Vector2 high = camera.WorldToScreenPoint(corners[2]);
    const auto screenArea = [&camera](const platform::ui::UiCollider& c) {
        const platform::Transform* t = c.GetTransform();
        const platform::Vector3 half = c.Size() * 0.5f;
        const platform::Vector2 a = camera.WorldToScreenPoint(t->TransformPoint(c.Center() - half));
        const platform::Vector2 b = camera.WorldToScreenPoint(t->TransformPoint(c.Center() + half));
        return std::abs((b.x - a.x) * (b.y - a.y));
    };
    const float screen = static_cast<float>(platform::Screen::Width()) *
                         static_cast<float>(platform::Screen::Height());
    std::vector<const platform::ui::UiCollider*> found;
    // Points up to the back's edges: a button's edge under the bar's is a button hidden in part.
    constexpr int kAcross = 16, kDown = 6;
    for (int i = 0; i <= kAcross; ++i) {
        for (int j = 0; j <= kDown; ++j) {
            const float u = std::clamp(static_cast<float>(i) / kAcross, 0.01f, 0.99f);
            const float v = std::clamp(static_cast<float>(j) / kDown, 0.02f, 0.98f);
            const platform::Vector2 at{low.x + (high.x - low.x) * u, low.y + (high.y - low.y) * v};
            const auto hits = camera.RaycastAll(at);
            if (hits.empty() || hits.front().Collider == nullptr)
                continue;
            const platform::ui::UiCollider* hit = hits.front().Collider;
            if (hit->GetTransform()->IsChildOf(bar) || screenArea(*hit) >= 0.5f * screen)
                continue;
            if (const auto* widget = hit->GetComponent<platform::ui::UiWidget>();
                widget != nullptr && platform::ui::UiSnapshot::IsVeil(*widget))
                continue;
            if (std::find(found.begin(), found.end(), hit) == found.end())
                found.push_back(hit);
        }
    }
    return found.size();
}

// What TapsUnder reads, in one number: the colliders whose boxes meet the back, each by where it
// lies. It changes when one comes, goes or moves, or the bar moves onto another; the far dearer
// look under the back waits for that.
std::size_t CollidersUnder(const platform::ui::UiWidget& back, const platform::Transform* bar) {
    const auto corners = back.WorldCorners();
    const float minX = std::min(corners[0].x, corners[2].x),
                maxX = std::max(corners[0].x, corners[2].x);
    const float minY = std::min(corners[0].y, corners[2].y),
                maxY = std::max(corners[0].y, corners[2].y);
    std::size_t print = 1469598103934665603ull;
    const auto mix = [&print](std::size_t v) { print = (print ^ v) * 1099511628211ull; };
    for (const platform::ui::UiCollider* c : platform::ui::UiCollider::List()) {
        const platform::GameObject* o = c->GetGameObject();
        if (!o->ActiveInHierarchy() || !c->Enabled() || c->GetTransform()->IsChildOf(bar))
            continue;
        const platform::Transform* t = c->GetTransform();
        const platform::Vector3 half = c->Size() * 0.5f;
        const platform::Vector3 a = t->TransformPoint(c->Center() - half);
        const platform::Vector3 b = t->TransformPoint(c->Center() + half);
        if (std::max(a.x, b.x) < minX || std::min(a.x, b.x) > maxX || std::max(a.y, b.y) < minY ||
            std::min(a.y, b.y) > maxY)
            continue;
        mix(reinterpret_cast<std::uintptr_t>(c));
        for (const float v : {a.x, a.y, b.x, b.y})
            mix(static_cast<std::size_t>(std::lround(v * 1000.0f)));
    }
    return print;
}

}  // namespace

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

std::size_t FloatingBarMenu::TapsUnderBack() {
    const UiCamera* camera = UiCamera::Main();
    platform::GameObject* backObject = GetGameObject()->Find("Bg");
    const auto* back =
        backObject != nullptr ? backObject->GetComponent<platform::ui::UiWidget>() : nullptr;
    return camera != nullptr && back != nullptr ? TapsUnder(*camera, *back, GetTransform()) : 0;
}

bool FloatingBarMenu::UnderBackChanged() {
    platform::GameObject* backObject = GetGameObject()->Find("Bg");
    const auto* back =
        backObject != nullptr ? backObject->GetComponent<platform::ui::UiWidget>() : nullptr;
    const std::size_t now = back != nullptr ? CollidersUnder(*back, GetTransform()) : 0;
    return std::exchange(_underBack, now) != now;
}

void FloatingBarMenu::StandClearOfTaps() {
    const UiCamera* camera = UiCamera::Main();
    platform::GameObject* backObject = GetGameObject()->Find("Bg");
    const auto* back =
        backObject != nullptr ? backObject->GetComponent<platform::ui::UiWidget>() : nullptr;
    if (camera == nullptr || back == nullptr)
        return;
    float best = kPlaces[0];
    std::size_t fewest = static_cast<std::size_t>(-1);
    for (const float place : kPlaces) {
        GetTransform()->SetLocalPosition({0, place, 0});
        const std::size_t taps = TapsUnder(*camera, *back, GetTransform());
        if (taps < fewest) {
            fewest = taps;
            best = place;
        }
        if (taps == 0)
            break;
    }
    GetTransform()->SetLocalPosition({0, best, 0});
    UnderBackChanged();
}

void FloatingBarMenu::Play() {
    GetGameObject()->SetActive(true);
    GetMeFromCache();
    if (ClearOfTaps)
        StandClearOfTaps();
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
    // The screen under the bar may change while it shows (a menu closing, another opening): it
    // moves clear of the buttons that come under it.
    const float end = platform::Time::time() + 3.0f;
    for (float left = 3.0f; left > 0; left = end - platform::Time::time()) {
        co_await platform::WaitForSeconds{std::min(left, kRecheckSeconds)};
        if (!self)
            co_return;
        if (self->ClearOfTaps && self->UnderBackChanged() && self->TapsUnderBack() > 0)
            self->StandClearOfTaps();
    }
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
