/*
 * Runs button guides for timelines: each clip start creates a shared GuideRun and a routine that
 * waits out the delay, opens the menu, finds the button and sets up the pause, the tap handler,
 * the pointer and the blocked buttons. What the setup changes is noted in the run, and Finish
 * undoes it from there. The player's tap, the automatic tap and the graph's stop all lead to
 * Finish, whose flag lets only the first one through. The clip and its settings component must be
 * registered before a scene that uses them is loaded.
 */
#include "features/progression/guide/timeline/TimelineGuide.h"

#include <memory>
#include <vector>

#include "app/AppManager.h"
#include "battle/flow/GameManager.h"
#include "features/progression/guide/GuideDialogMenu2.h"
#include "features/progression/guide/GuideMaskWidget.h"
#include "features/progression/guide/timeline/TimelineClipBase.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Guide {

using platform::FrameData;
using platform::GameObject;
using platform::ui::UiCollider;

namespace {

// The guide's routines belong to the app manager (the main runner where there is none), not to the
// clip: the guide waits on after its clip.
platform::RoutineHost& Host() {
    if (auto* app = App::AppManager::Instance())
        return *app;
    return platform::RoutineRunner::Main();
}

// What one guide holds; shared by the clip and the routines, which outlive it.
struct GuideRun {
    // Weak, like the other object references here: info, button or pointer may be destroyed while
    // a routine waits, so Get is asked again at each use and tested for null.
    platform::WeakRef<PopBtnGuideInfo> Input;
    platform::WeakRef<UiCollider> _guidedBtn;
    platform::WeakRef<GameObject> _effect;
    std::vector<platform::WeakRef<UiCollider>> _btnDisenabled;
    bool _isFinished = false;
    platform::Coroutine _cor;
    platform::Coroutine _guide;
    // 0 while there is no subscription; Finish unsubscribes only for another value.
    platform::SubscriptionToken _tap = 0;

    // Sets the flag before anything else, so a second call, even one made from an OnGuideFinish
    // callback, returns at once. The callbacks run last, when time scale, buttons and pointer are
    // already restored, so nothing here overrides what a callback sets up.
    void Finish() {
        if (_isFinished)
            return;
        _isFinished = true;
        if (UiCollider* button = _guidedBtn.Get(); button != nullptr && _tap != 0) {
            platform::ui::UiEventListener::Get(button->GetGameObject())->onClick.Unsubscribe(_tap);
            _tap = 0;
        }
        if (_cor)
            Host().StopCoroutine(_cor);
        PopBtnGuideInfo* input = Input.Get();
        if (input != nullptr && input->PauseGame)
            platform::Time::SetTimeScale(1);
        for (const auto& collider : _btnDisenabled) {
            if (UiCollider* c = collider.Get())
                c->SetEnabled(true);
        }
        if (GameObject* effect = _effect.Get())
            GameObject::Destroy(effect);
        _effect = nullptr;
        if (input != nullptr && input->OnGuideFinish.HasValidCallback())
            input->OnGuideFinish.Invoke();
    }
};

platform::Routine AutoTap(std::shared_ptr<GuideRun> run, float after) {
    co_await platform::WaitForSeconds{after};
    auto* game = Data::GameManager::Instance();
    UiCollider* button = run->_guidedBtn.Get();
    // Without a game, a controlled player or the button nothing is tapped; the guide then stays
    // open for the player's tap or the graph's stop.
    if (game == nullptr || game->ControllPlayer() == nullptr || button == nullptr)
        co_return;
    // As a tap by the player: the button's own handlers and the guide's.
    platform::ui::UiEventListener::Get(button->GetGameObject())->OnClick();
}

platform::Routine Guide(std::shared_ptr<GuideRun> run) {
    PopBtnGuideInfo* input = run->Input.Get();
    if (input == nullptr)
        co_return;
    if (input->DelayTime > 0) {
        co_await platform::WaitForSeconds{input->DelayTime};
        input = run->Input.Get();
        // The wait may have outlasted the info or the graph: a guide finished meanwhile must not
        // open its menu or pause the game.
        if (input == nullptr || run->_isFinished)
            co_return;
    }
    UI::MenuBase* menu = GuideDialogMenu2::OpenMenu(input->GuideMenuName);
    if (menu == nullptr) {
        Flint::FlintLog::LogError("no menu named:" + input->GuideMenuName);
        co_return;
    }
    const std::vector<UiCollider*> colliders =
        menu->GetGameObject()->GetComponentsInChildren<UiCollider>(false);
    UiCollider* guided = nullptr;
    // Searches the whole menu before changing anything, so that no match, or two of the same name,
    // ends the routine with buttons and time scale untouched. The run itself then stays unfinished
    // until the graph stops.
    for (UiCollider* collider : colliders) {
        if (collider->GetGameObject()->Name() != input->GuideBtnName)
            continue;
        if (guided != nullptr) {
            Flint::FlintLog::LogError("more than one btn named:" + input->GuideBtnName);
            co_return;
        }
        guided = collider;
    }
    if (guided == nullptr) {
        Flint::FlintLog::LogError("no btn  named:" + input->GuideBtnName);
        co_return;
    }
    run->_guidedBtn = guided;
    if (input->PauseGame)
        platform::Time::SetTimeScale(0);
    for (UiCollider* collider : colliders) {
        GameObject* object = collider->GetGameObject();
        if (collider == guided) {
            // Weak, because the button's listener holds this handler: a shared pointer would keep
            // the run alive as long as the subscription.
            std::weak_ptr<GuideRun> weak = run;
            run->_tap =
                platform::ui::UiEventListener::Get(object)->onClick.Subscribe([weak](GameObject*) {
                    if (auto r = weak.lock())
                        r->Finish();
                });
            if (input->AutoClickTime > 0)
                run->_cor = Host().StartCoroutine(AutoTap(run, input->AutoClickTime));
            if (GameObject* prefab = input->EffectPrefab.Get()) {
                GameObject* effect = Flint::FlintExtensions::Clone(prefab);
                Flint::FlintExtensions::setParent(
                    effect, menu->GetGameObject()->GetTransform()->Parent(), 1);
                effect->SetActive(true);
                if (auto* follower = effect->GetComponent<GuideWidgetFollower>())
                    follower->target = object->GetComponent<platform::ui::UiWidget>();
                run->_effect = effect;
            }
        } else if (input->OnlyGuideBtnCanClick && collider->Enabled()) {
            // Only colliders that were enabled are switched off and noted. With B enabled and C
            // already disabled beside the guided A, the list holds just B, so Finish enables B and
            // leaves C as it was.
            collider->SetEnabled(false);
            run->_btnDisenabled.emplace_back(collider);
        }
    }
}

class TimeLineEventPopBtnGuide final : public InfoClip<PopBtnGuideInfo> {
public:
    // The graph's teardown (it follows the stop at once) finishes every guide still waiting, found
    // button or not.
    void OnGraphStop(const FrameData&) override {
        for (const auto& run : _runs)
            run->Finish();
    }

private:
    void ClipStart(const FrameData&, PopBtnGuideInfo& input) override {
        auto run = std::make_shared<GuideRun>();
        run->Input = &input;
        run->_guide = Host().StartCoroutine(Guide(run));
        _runs.push_back(std::move(run));
    }

    // Owns the runs, one per clip start, so that the graph's stop can reach them and the weak tap
    // handlers can still lock them.
    std::vector<std::shared_ptr<GuideRun>> _runs;
};

}  // namespace

void RegisterButtonGuideClip() {
    RegisterClipKind<TimeLineEventPopBtnGuide, PopBtnGuideInfo>("PopBtnGuide");
    TimelineSceneKinds::Register("PopBtnGuideInfo", [](GameObject& o, SceneReader& s) {
        auto* info = o.AddComponent<PopBtnGuideInfo>();
        info->GuideMenuName = s.String("GuideMenuName");
        info->GuideBtnName = s.String("GuideBtnName");
        info->PauseGame = s.Bool("PauseGame", false);
        // Time refuses negative values; the default 0 means no automatic tap, as 0 in DelayTime
        // means no wait.
        info->AutoClickTime = s.Time("AutoClickTime", 0);
        info->OnlyGuideBtnCanClick = s.Bool("OnlyGuideBtnCanClick", false);
        info->DelayTime = s.Time("DelayTime", 0);
        info->EffectPrefab = s.Object("EffectPrefab");
        // Only queues the work: the list is filled once all components of the scene exist, so it
        // is still empty when this factory returns.
        s.Callbacks("OnGuideFinish", info->OnGuideFinish);
        return info;
    });
}

}  // namespace Orvex::Guide
