/*
 * Gives menu sprites their atlases and runs timed bar animations. The icon setters go through
 * SetIcon, which names the sprite and starts LoadAndSetSpriteName on the base UI manager; that
 * waits for GetAtlas and then reads the result from the shared cache. The bar helpers hand
 * LerpValue the ways to read, write and test one widget, and sliderAdd chains such runs to wrap
 * past either end. Routines hold their widgets by weak reference, since a widget may be destroyed
 * between two frames.
 */
#include "ui/widgets/KZExtensions.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "framework/FlintLog.h"
#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/WaitWhile.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSprite.h"
#include "ui/menu/UIManager.h"

using platform::Routine;
using platform::WeakRef;

namespace Orvex::UI {

namespace {

// An entry without an atlas: requested and still loading, or failed.
std::map<KZExtensions::Atlas, WeakRef<platform::ui::UiAtlas>>& AtlasCache() {
    static std::map<KZExtensions::Atlas, WeakRef<platform::ui::UiAtlas>> cache;
    return cache;
}

// The running bar routine of each bar, by the bar's instance id.
std::map<int, platform::Coroutine>& BarSlots() {
    static std::map<int, platform::Coroutine> slots;
    return slots;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Eases a value to the target over `time` of game time; `more` says whether it still has to move.
template <class Get, class Set, class More>
Routine LerpValue(Get get, Set set, More more, float val, float time) {
    // Steps are measured from this first value, not from the current one, so a value written from
    // outside is overwritten at the next step. The functors come by value to live in the
    // coroutine's frame; references to the callers' lambdas would dangle once those callers
    // return.
    const float start = get().value_or(val);
    const float startTime = platform::Time::time();
    while (true) {
        // Nothing suspends between this read and the set below, which is why the setters may use
        // their weak reference unchecked.
        std::optional<float> now = get();
        if (!now || !more(*now))
            co_return;
        // Going from 0.2 to 0.8 over 2 seconds, one second in gives t = 0.5 and the value 0.5. A
        // time of zero or less lands on the target at once.
        const float t = time > 0.0f ? Clamp01((platform::Time::time() - startTime) / time) : 1.0f;
        set(t >= 1.0f ? val
                      : platform::Mathf::Lerp(start, val, t));  // the last step lands on the target
        co_await platform::NextFrame{};
    }
}

}  // namespace

const std::string& KZExtensions::AtlasPath(Atlas atlas) {
    static const std::array<std::string, 9> paths{"Atlas/BoxAtlas/BoxAtlas",
                                                  "Atlas/CommonUIAtlas/CommonUI",
                                                  "Atlas/EquipAtlas/EquipAtlas",
                                                  "Atlas/ItemAtlas/ItemAtlas",
                                                  "Atlas/PlayerFaces/PlayerFacesAtlas",
                                                  "Atlas/BuyMenuAtlas/BuyMenuAtlas",
                                                  "Atlas/SkillAtlas/SkillAtlas",
                                                  "Atlas/MainMenuAtlas/MainMenuAtlas",
                                                  "Atlas/ItemBoardAtlas/ItemBoardAtlas"};
    // The enum value is the index, so the list has to keep the enum's order: Atlas::Item is 3 and
    // picks the fourth path. The index is not checked, so a new enum value needs a path here as
    // well.
    return paths[static_cast<std::size_t>(atlas)];
}

void KZExtensions::ResetAtlasCache() {
    // This also drops the marks of loads still running and of failed ones, so the next GetAtlas
    // for such a type starts a new load.
    AtlasCache().clear();
}

platform::ui::UiAtlas* KZExtensions::CachedAtlas(Atlas atlasType) {
    // The lookup uses find because operator[] would insert an empty entry, which GetAtlas takes as
    // a load already requested.
    auto it = AtlasCache().find(atlasType);
    return it == AtlasCache().end() ? nullptr : it->second.Get();
}

Routine KZExtensions::GetAtlas(Atlas atlasType) {
    auto& cache = AtlasCache();
    if (cache.find(atlasType) == cache.end()) {
        // The empty entry is set before the first suspension, so callers arriving during the load
        // wait for it and do not start a second one.
        cache[atlasType] = nullptr;
        auto request = platform::Resources::LoadAsync(AtlasPath(atlasType));
        co_await platform::WaitWhile{[request] { return !request->IsDone(); }};
        auto prefab = request->Get<platform::Prefab>();
        platform::ui::UiAtlas* atlas = prefab && prefab->Root()
                                           ? prefab->Root()->GetComponent<platform::ui::UiAtlas>()
                                           : nullptr;
        if (atlas) {
            AtlasCache()[atlasType] = atlas;
        } else {
            // The empty entry stays after a failure, so later callers take the wait below and end
            // there with an error until ResetAtlasCache clears it.
            Flint::FlintLog::LogError("atlas not loaded: " + AtlasPath(atlasType),
                                      Flint::FlintLogType::UI);
        }
        co_return;
    }
    // Another setter is loading it: wait, but not for ever when the load failed.
    const float start = platform::Time::unscaledTime();
    while (!CachedAtlas(atlasType)) {
        if (platform::Time::unscaledTime() - start >= AtlasWaitSeconds) {
            Flint::FlintLog::LogError("atlas wait timed out: " + AtlasPath(atlasType),
                                      Flint::FlintLogType::UI);
            co_return;
        }
        co_await platform::NextFrame{};
    }
}

Routine KZExtensions::LoadAndSetSpriteName(platform::ui::UiSprite* sprite, Atlas atlasType,
                                           bool snap) {
    // The sprite can be destroyed while the atlas loads, so it is checked again after the wait.
    WeakRef<platform::ui::UiSprite> ref = sprite;
    co_await GetAtlas(atlasType);
    platform::ui::UiAtlas* atlas = CachedAtlas(atlasType);
    if (!ref || !atlas)
        co_return;
    ref->SetAtlas(atlas);
    // Snapping follows SetAtlas because the pixel size comes from the named sprite inside the
    // atlas.
    if (snap)
        ref->MakePixelPerfect();
}

void KZExtensions::SetIcon(platform::ui::UiSprite* sprite, const std::string& spriteName,
                           Atlas atlas, bool snap) {
    if (!sprite)
        return;
    sprite->SetSpriteName(spriteName);
    // The routine runs on the base UI manager and not on the sprite, because the first caller's
    // load fills the cache for the others waiting on it and should not end with one sprite.
    if (UIManager* base = UIManager::BaseInstance()) {
        base->StartCoroutine(LoadAndSetSpriteName(sprite, atlas, snap));
    } else {
        Flint::FlintLog::LogError("no base UI manager to load " + AtlasPath(atlas),
                                  Flint::FlintLogType::UI);
    }
}

void KZExtensions::SetItemIconSprite(platform::ui::UiSprite* s, const std::string& n) {
    SetIcon(s, n, Atlas::Item, false);
}
void KZExtensions::SetBuyMenuIconSprite(platform::ui::UiSprite* s, const std::string& n,
                                        bool snap) {
    SetIcon(s, n, Atlas::BuyMenu, snap);
}
void KZExtensions::SetEquipMenuIconSprite(platform::ui::UiSprite* s, const std::string& n) {
    // These icons are taken from the CommonUI atlas, not from Atlas::Equip.
    SetIcon(s, n, Atlas::CommonUI, false);
}
void KZExtensions::SetSkillIconSprite(platform::ui::UiSprite* s, const std::string& n) {
    SetIcon(s, n, Atlas::SkillIcon, false);
}
void KZExtensions::SetPlayerFaceIconSprite(platform::ui::UiSprite* s, const std::string& n) {
    SetIcon(s, n, Atlas::PlayerFace, false);
}
void KZExtensions::SetItemBoardAtlas(platform::ui::UiSprite* s, const std::string& n) {
    SetIcon(s, n, Atlas::ItemBoardAtlas, false);
}
void KZExtensions::SetMainMenuIconSprite(platform::ui::UiSprite* s, const std::string& n) {
    if (!s)
        return;
    // SetIcon would attach the main menu atlas even for an empty name, so this case has to return
    // before it.
    if (n.empty()) {
        s->SetAtlas(nullptr);
        return;
    }
    SetIcon(s, n, Atlas::MainMenuAtlas, false);
}
void KZExtensions::SetSpriteName(platform::ui::UiSprite*, std::uint32_t) {}

Routine KZExtensions::lerpSlider(platform::ui::UiSlider* slider, float val, float time) {
    WeakRef<platform::ui::UiSlider> ref = slider;
    val = Clamp01(val);
    // Moves either way. The test is an exact float comparison, which ends the run because the last
    // step writes val itself and the slider is expected to report it back.
    return LerpValue(
        [ref]() -> std::optional<float> {
            return ref ? std::optional<float>(ref->Value()) : std::nullopt;
        },
        [ref](float v) { ref->SetValue(v); }, [val](float now) { return now != val; }, val, time);
}

Routine KZExtensions::LeftSlider(platform::ui::UiSlider* slider, float val, float time) {
    WeakRef<platform::ui::UiSlider> ref = slider;
    val = Clamp01(val);
    // Moves downwards only: a slider already at or below the target is left as it is.
    return LerpValue(
        [ref]() -> std::optional<float> {
            return ref ? std::optional<float>(ref->Value()) : std::nullopt;
        },
        [ref](float v) { ref->SetValue(v); }, [val](float now) { return now > val; }, val, time);
}

Routine KZExtensions::lerpFill(platform::ui::UiBasicSprite* uiSprite, float val, float time) {
    WeakRef<platform::ui::UiBasicSprite> ref = uiSprite;
    val = Clamp01(val);
    // Moves upwards only: a fill already at or above the target is left as it is.
    return LerpValue(
        [ref]() -> std::optional<float> {
            return ref ? std::optional<float>(ref->FillAmount()) : std::nullopt;
        },
        [ref](float v) { ref->SetFillAmount(v); }, [val](float now) { return now < val; }, val,
        time);
}

platform::Coroutine KZExtensions::LerpToValue(platform::ui::UiSlider* slider, float val,
                                              float time) {
    if (!slider)
        return {};
    // The first use creates an empty slot. The old routine has to stop before the new one starts,
    // or both would write to the slider each frame.
    platform::Coroutine& slot = BarSlots()[slider->InstanceId()];
    if (slot)
        slider->StopCoroutine(slot);
    slot = slider->StartCoroutine(lerpSlider(slider, val, time));
    return slot;
}

platform::Coroutine KZExtensions::FillLerpToValue(platform::ui::UiBasicSprite* uiSprite, float val,
                                                  float time) {
    // No slot is kept here, so an earlier fill still running on the same sprite is not stopped.
    return uiSprite ? uiSprite->StartCoroutine(lerpFill(uiSprite, val, time))
                    : platform::Coroutine{};
}

Routine KZExtensions::sliderAdd(platform::ui::UiSlider* slider, float val, float time, bool loop) {
    WeakRef<platform::ui::UiSlider> ref = slider;
    if (!ref)
        co_return;
    // The target may lie outside 0..1, and each whole unit beyond is one wrap. From 0.7 with 1.6
    // added t is 2.3: the bar fills, restarts at 0, fills again and ends at 0.3. Each leg takes
    // the full time.
    float t = ref->Value() + val;
    if (val > 0.0f) {
        while (true) {
            co_await lerpSlider(ref.Get(), std::min(t, 1.0f), time);
            // The slider may have gone during the leg. A t of exactly 1 does not stop here: with
            // loop set, the bar fills, restarts and ends at 0.
            if (!ref || t < 1.0f)
                co_return;
            t -= 1.0f;
            // Without loop the bar stays full after the first leg and the remainder is dropped.
            if (!loop)
                co_return;
            ref->SetValue(0.0f);
        }
    }
    // Downwards the bar wraps from empty to full and ignores loop. From 0.2 with -0.5 t is -0.3:
    // the bar empties, jumps to 1 and ends at 0.7. A val of 0 also comes here and moves nothing.
    while (true) {
        co_await LeftSlider(ref.Get(), std::max(t, 0.0f), time);
        if (!ref || t >= 0.0f)
            co_return;
        t += 1.0f;
        ref->SetValue(1.0f);
    }
}

}  // namespace Orvex::UI
