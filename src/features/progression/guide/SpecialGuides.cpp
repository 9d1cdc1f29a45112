/*
 * Runs the scripted guide steps that are placed as components on the objects of a guide scene.
 * Start launches Life, which awaits OnAwake (the step's own script), then PlaySequencer, and then
 * hands StartNextGuide to the main runner to record completion, trigger the next guide and remove
 * the scene. Of the numbered steps, only SpecialGuide10001 calls the base OnAwake, so only there
 * do the extra scene prefab and the opening blur apply. Waits span frames in which objects can
 * vanish, so references are looked up again after them. RegisterSpecialGuides ties each kind name
 * to a function that adds the component and fills its fields from the scene data.
 */
#include "features/progression/guide/SpecialGuides.h"

#include <memory>
#include <utility>
#include <vector>

#include "Configs/GuideEntryConfig.pb.h"
#include "app/AppSeams.h"
#include "battle/actors/Person.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/maps/Room.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "features/progression/guide/GuideManager2.h"
#include "features/progression/guide/GuideSeams.h"
#include "features/progression/guide/timeline/TimelineScene.h"
#include "framework/CommonExtensions.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/ReactiveResourceLoader.h"
#include "platform/io/SafeName.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Task.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiPanel.h"
#include "ui/menu/UIManager.h"

namespace Orvex::Guide {
namespace {

using Flint::FlintLog;
using Flint::FlintLogType;
using platform::GameObject;

UI::UIManager* SpecialGuideUi() {
    return UI::UIManager::BaseInstance();
}

// Null without a game manager as well as without a live camera, so each caller tests the result
// before use.
Data::IPlayerCamera* BattleCamera() {
    auto* game = Data::GameManager::Instance();
    return game != nullptr ? game->LiveCamera() : nullptr;
}

Data::Player* SpecialGuideHero() {
    auto* game = Data::GameManager::Instance();
    return game != nullptr ? game->ControllPlayer() : nullptr;
}

void RestoreMainBattle() {
    if (auto* game = Data::GameManager::Instance())
        game->RestoreGameImmediate();
}

void LeaveBattleForTown() {
    if (auto* menu = Data::BattleMenuLogic::Instance())
        menu->OnBtnCastleClicked(nullptr, {});
}

// The UI camera on and the blur cleared over `time`.
void ClearUiView(float time) {
    // Does nothing without a UI manager or UI camera. The clearing runs on after the return, so a
    // caller that needs the view clear waits for the same time itself.
    UI::UIManager* ui = SpecialGuideUi();
    if (ui == nullptr || ui->UiCam() == nullptr)
        return;
    ui->SetIsEnableUICamera(true);
    ui->FuzzyToClear(time);
}

// Moving an object under a new parent leaves its layer as it was, and a layer set on a parent does
// not reach its children, so the whole subtree is walked.
void SetLayerRecursively(GameObject& object, const std::string& layer) {
    object.SetLayer(platform::LayerMask::NameToLayer(layer));
    for (platform::Transform* child : object.GetTransform()->Children())
        SetLayerRecursively(*child->GetGameObject(), layer);
}

}  // namespace

// --- the base -----------------------------------------------------------------------------------

std::string SpecialGuideBase::ScenePath() const {
    // A _scenePath of "intro" gives "GuideScenes/intro". An empty one gives an empty string and
    // not the bare folder, which OnAwake takes as "no scene to load".
    return _scenePath.empty() ? std::string() : platform::SafeFormat("GuideScenes/{0}", _scenePath);
}

void SpecialGuideBase::LogGuide(const std::string& text) const {
    FlintLog::Log(text, FlintLogType::Guide);
}

void SpecialGuideBase::Start() {
    // Taken before any script runs. SpecialGuide40000 moves its own object under the root of the
    // Global menus; a root looked up after that would belong to the UI, and StartNextGuide would
    // destroy it.
    _sceneRoot = GetTransform()->Root()->GetGameObject();
    StartCoroutine(Life());
}

platform::Routine SpecialGuideBase::Life() {
    co_await OnAwake();
    co_await PlaySequencer();
    FinishGuide();
}

// Without a director the step ends as soon as OnAwake has. The director's object is activated
// before Play, as a timeline on an inactive object would not run.
platform::Routine SpecialGuideBase::PlaySequencer() {
    platform::PlayableDirector* director = _timeLine.Get();
    if (director == nullptr)
        co_return;
    director->GetGameObject()->SetActive(true);
    director->Play();
    // Looks the director up anew each frame, since its object can be destroyed during playback. A
    // director that is gone, paused or stopped ends the wait alike.
    auto playing = [this] {
        const platform::PlayableDirector* d = _timeLine.Get();
        return d != nullptr && d->state() == platform::PlayState::Playing;
    };
    while (playing())
        co_await platform::NextFrame{};
}

void SpecialGuideBase::FinishGuide() {
    // On the main runner: the completion removes this object and ends after it.
    platform::RoutineRunner::Main().StartCoroutine(StartNextGuide());
}

platform::Routine SpecialGuideBase::StartNextGuide() {
    // The ids are copied and the object is held weakly because the routine runs on the main runner
    // and can outlive this object across the frame wait below.
    platform::WeakRef<SpecialGuideBase> self(this);
    const std::uint32_t id = CurrentGuideId();
    const std::uint32_t next = _nextGuide;
    if (auto* guides = GuideManager2::Instance()) {
        const auto* current = guides->CurrentGuide();
        // The normal completion applies only while this guide is the current one. If another guide
        // or none is current, the completion is forced, so the step is recorded either way.
        if (current != nullptr && current->id() == id)
            guides->markGuideComplete(id);
        else
            guides->ForceMarkGuideComplete(id);
        // 0 means that no guide follows: nothing is triggered and the removal below happens
        // without the extra frame. Otherwise the next guide is triggered while this scene still
        // stands.
        if (next != 0) {
            guides->TriggerGuide(next);
            co_await platform::NextFrame{};
        }
    }
    SpecialGuideBase* me = self.Get();
    if (me == nullptr)
        co_return;
    if (GameObject* scene = me->loadedScene.Get())
        GameObject::Destroy(scene);
    // The root and this object are destroyed separately, since a script may have moved the object
    // out of its root's tree. When the object is itself the root, only the last call removes it.
    GameObject* root = me->_sceneRoot.Get();
    if (root != nullptr && root != me->GetGameObject())
        GameObject::Destroy(root);
    GameObject::Destroy(me->GetGameObject());
}

platform::Routine SpecialGuideBase::OnAwake() {
    const std::string path = ScenePath();
    // Both a timeline and a scene path are needed. If either is missing the opening blur is
    // skipped too, even with _fuzzyAtStart set.
    if (!_timeLine || path.empty())
        co_return;
    RestoreMainBattle();
    // A refused name only costs the extra scene: the blur below and the timeline still run.
    // ReadBase reports the same names when the scene data is read.
    if (!platform::SafeName::IsPlainName(_scenePath)) {
        Flint::FlintLog::LogError("guide scene refused: \"" + path + "\"", FlintLogType::Guide);
    } else {
        // The load is not awaited, so the script goes on while it runs. The callback can come
        // after this object is gone, hence the weak reference. The instance is kept in loadedScene
        // for StartNextGuide to destroy.
        platform::WeakRef<SpecialGuideBase> self(this);
        Flint::ReactiveResourceLoader::LoadResObservable<platform::Prefab>(this, path)
            .Subscribe(
                [self](const std::shared_ptr<platform::Prefab>& prefab) {
                    if (SpecialGuideBase* me = self.Get(); me != nullptr && prefab)
                        me->loadedScene = prefab->Instantiate();
                },
                [path](std::exception_ptr error) {
                    FlintLog::LogError(
                        "guide scene " + path + ": " + platform::EngineLog::Describe(error),
                        FlintLogType::Guide);
                });
    }
    if (!_fuzzyAtStart)
        co_return;
    UI::UIManager* ui = SpecialGuideUi();
    if (ui != nullptr) {
        ui->OnTimelineDialogMenuEnable();
        if (ui->UiCam() != nullptr)
            ui->ClearToFuzzy(FuzzyTime);
    }
    // The cameras are swapped only once the view is fully blurred, so the cut is not seen. The
    // wait does not depend on the UI being there: with a FuzzyTime of 1 the intro takes 2 seconds,
    // one to blur and one to clear.
    co_await platform::WaitForSeconds{FuzzyTime};
    if (Data::IPlayerCamera* camera = BattleCamera())
        camera->SetIsEnablePlayCamera(false);
    if (platform::Camera* camera = _camera.Get())
        camera->SetEnabled(true);
    ClearUiView(FuzzyTime);
    co_await platform::WaitForSeconds{FuzzyTime};
}

// --- the eight scripts --------------------------------------------------------------------------

platform::Routine SpecialGuide10001::OnAwake() {
    co_await SpecialGuideBase::OnAwake();
    LogGuide(platform::SafeFormat("动画{0}开始播放", CurrentGuideId()));
}

platform::Routine SpecialGuide10001::StartNextGuide() {
    platform::WeakRef<SpecialGuide10001> self(this);
    // Puts a closing blur in front of the base completion: the battle camera comes back on, the
    // view blurs and the timeline's object is hidden. Without the flag the base part follows at
    // once.
    if (_isFuzzyAtEnd) {
        if (Data::IPlayerCamera* camera = BattleCamera())
            camera->SetIsEnablePlayCamera(true);
        UI::UIManager* ui = SpecialGuideUi();
        if (ui != nullptr && ui->UiCam() != nullptr) {
            ui->SetIsEnableUICamera(true);
            ui->ClearToFuzzy(FuzzyTime);
        }
        if (platform::PlayableDirector* director = _timeLine.Get())
            director->GetGameObject()->SetActive(false);
        co_await platform::WaitForSeconds{FuzzyTime};
    }
    // The object may have gone during the wait. The base part works on its members, so it runs
    // only while the object still exists.
    if (SpecialGuide10001* me = self.Get())
        co_await me->SpecialGuideBase::StartNextGuide();
}

platform::Routine SpecialGuide10009::OnAwake() {
    // Without an animator there is no letter to show, and the step goes straight on to its
    // timeline, if it has one.
    platform::Animator* anim = animator.Get();
    if (anim == nullptr)
        co_return;
    // Any click on the letter closes it. Click colliders are hit boxes of the UI, never bodies of
    // the physics world, so nothing pushes against them: they act as triggers as they are.
    for (auto* collider :
         GetGameObject()->GetComponentsInChildren<platform::ui::UiCollider>(true)) {
        // The click is only stored in a flag, so one made during the opening animation is not
        // lost: the letter then closes as soon as the animation has ended.
        platform::ui::UiEventListener::Get(collider->GetGameObject())
            ->onClick.Replace([this](GameObject*) { _isClicked = true; });
    }
    // 0 means no automatic click, and the letter stays until the player clicks. The time counts
    // from here and so includes the animation: with 5 seconds and a 3 second animation, the open
    // letter stays for 2.
    if (_autoClickTime > 0)
        StartCoroutine(AutoClick());
    const auto children = GetTransform()->Children();
    if (!children.empty()) {
        const platform::Vector2 window = Flint::CommonExtensions::GetWindowSize(
            platform::Screen::Width(), platform::Screen::Height());
        // Scales the first child against the window height on top of the scale it already has: a
        // window twice FIXED_HEIGHT halves it. The test keeps a window without height from
        // dividing by zero.
        if (window.y > 0)
            children.front()->SetLocalScale(
                children.front()->LocalScale() *
                (static_cast<float>(Flint::CommonExtensions::FIXED_HEIGHT) / window.y));
    }
    // Comes after the colliders are hooked, because the search above covers only this object's
    // tree and would miss those that had moved to the UI with the animator.
    if (UI::UIManager* ui = SpecialGuideUi())
        Flint::FlintExtensions::setParent(anim->GetGameObject(), ui->GetTransform(), 1);
    anim->SetEnabled(true);
    // normalizedTime is 1 after one full pass of the state, so a 2 second animation counts as
    // ended from 1.98 seconds. An animator that is gone counts as ended too, or the loop would
    // never finish.
    auto ended = [this] {
        const platform::Animator* a = animator.Get();
        return a == nullptr || a->GetCurrentAnimatorStateInfo(0).normalizedTime >= 0.99f;
    };
    while (!ended())
        co_await platform::NextFrame{};
    LogGuide("动画 - 拆信播放完毕");
    while (!_isClicked)
        co_await platform::NextFrame{};
    // Now a child of the UI manager, the letter would not go away with the guide's scene, so it is
    // destroyed here.
    if (platform::Animator* a = animator.Get())
        GameObject::Destroy(a->GetGameObject());
}

platform::Routine SpecialGuide10009::AutoClick() {
    co_await platform::WaitForSeconds{_autoClickTime};
    _isClicked = true;
}

platform::Routine SpecialGuide10012::OnAwake() {
    if (UI::UIManager* ui = SpecialGuideUi())
        ui->BackToMainMenu();
    const auto& play = GuideSeams::Current().PlayVaultUnlock;
    // An unset seam and a seam that returns an empty routine are treated alike: there is nothing
    // to await, and the step ends with a log line.
    platform::Routine show = play ? play() : platform::Routine();
    if (!show) {
        LogGuide("动画 - 宝库解锁: no main menu, skipped");
        co_return;
    }
    co_await std::move(show);
}

platform::Routine SpecialGuide10060::OnAwake() {
    auto* menu = Data::BattleMenuLogic::Instance();
    // Without a battle menu the step ends at once. With a menu but no button or animator, the wait
    // below still takes place.
    if (menu == nullptr)
        co_return;
    if (GameObject* button = menu->BtnFastBattleAnimator()) {
        if (auto* anim = button->GetComponent<platform::Animator>())
            anim->SetEnabled(true);
    }
    co_await platform::WaitForSeconds{0.35f};
}

platform::Routine SpecialGuide40000::OnAwake() {
    if (auto* panel = GetGameObject()->GetComponent<platform::ui::UiPanel>()) {
        App::IAppMenus* menus = App::AppSeams::Current().Menus;
        if (GameObject* root =
                menus != nullptr ? menus->GroupRoot(App::MenuGroup::Global) : nullptr)
            Flint::FlintExtensions::setParent(panel->GetGameObject(), root->GetTransform(), 1);
        // The layer is set even if no Global root was found and the panel stayed where it was.
        SetLayerRecursively(*panel->GetGameObject(), "UI");
    }
    RestoreMainBattle();
    if (backToMainMenu)
        LeaveBattleForTown();
    // The battle camera stays on only if the battle does: it is switched off when the step returns
    // to town.
    if (Data::IPlayerCamera* camera = BattleCamera())
        camera->SetIsEnablePlayCamera(!backToMainMenu);
    UI::UIManager* ui = SpecialGuideUi();
    if (ui == nullptr || ui->UiCam() == nullptr)
        co_return;
    // The UI stays hidden only if the battle goes on and no guide follows. With backToMainMenu
    // false and _nextGuide 0, the UI camera goes off and the step ends without clearing the blur.
    const bool showUi = backToMainMenu || _nextGuide != 0;
    ui->SetIsEnableUICamera(showUi);
    if (!showUi)
        co_return;
    ui->FuzzyToClear(FuzzyTime);
    co_await platform::WaitForSeconds{FuzzyTime};
    LogGuide("动画 - 黑屏然后切回主城播放完毕");
    co_await platform::NextFrame{};
}

platform::Routine SpecialGuide40020::OnAwake() {
    App::IAppMenus* menus = App::AppSeams::Current().Menus;
    GameObject* mainRoot = menus != nullptr ? menus->GroupRoot(App::MenuGroup::MainMenu) : nullptr;
    // An active main menu root means the town is already showing, so there is no battle to leave.
    if (mainRoot == nullptr || !mainRoot->ActiveInHierarchy())
        LeaveBattleForTown();
    const auto& moveCamera = GuideSeams::Current().MoveTownCamera;
    // Shared with the callback, which may be called after this routine has been dropped; a
    // reference to a local would then dangle. If the callback runs within the call itself, the
    // loop below does not wait at all.
    auto moving = std::make_shared<bool>(true);
    if (!moveCamera || !moveCamera(TargetBuilding, [moving] { *moving = false; })) {
        // No camera move would ever end: the step would wait for ever.
        LogGuide("事件 - 主城场景镜头聚焦: no town scene, skipped");
        co_return;
    }
    while (*moving)
        co_await platform::NextFrame{};
    LogGuide("事件 - 主城场景镜头聚焦播放完毕");
    co_await platform::NextFrame{};
}

platform::Routine SpecialGuide40100::OnAwake() {
    auto* monsters = Data::MonsterManager::Instance();
    Data::Room* room = monsters != nullptr ? monsters->PickNextRoom() : nullptr;
    platform::Transform* at = room != nullptr ? room->RandomMonsterPos() : nullptr;
    GameObject* prefab = PortalPrefab.Get();
    Data::Player* hero = SpecialGuideHero();
    // Tested before anything is placed or switched, so a step that cannot run leaves the hero, the
    // supports and the UI as they were.
    if (at == nullptr || prefab == nullptr || hero == nullptr || hero->person() == nullptr) {
        LogGuide("事件 - 走向传送门: no next room, portal or hero");
        co_return;
    }
    GameObject* placed = Flint::FlintExtensions::Clone(prefab);
    placed->GetTransform()->SetPosition(at->Position());
    placed->GetTransform()->SetRotation(platform::Quaternion::Identity());
    placed->SetActive(true);
    // Kept as a member so that the walk loop notices when the portal vanishes and OnDestroy can
    // remove it later.
    portal = placed;
    Data::Person* person = hero->person();
    person->DisableAttack();
    if (UI::UIManager* ui = SpecialGuideUi())
        ui->OnTimelineDialogMenuEnable();
    if (platform::Animator* anim = person->PlayerAnim) {
        anim->SetBool("IsRun", true);
        anim->SetBool("IsAttack", false);
    }
    // The supports are sent to the portal along with the hero. The target is cleared again after
    // the walk, before the portal is removed.
    for (const auto& slot : hero->Supports()) {
        if (Data::PlayerSupport* support = slot.Get())
            support->FixedMoveTarget = placed->GetTransform();
    }
    if (Data::AutoMoveHero* mover = hero->AutoMove()) {
        bool arrived = false;
        // The callback writes to a local by reference, so the subscription is disposed as soon as
        // the loop ends. The loop also stops if the portal goes, since the hero could then never
        // arrive. Without a mover the walk is skipped and the portal closes at once.
        auto walk = mover->SetTargetAsObservable(placed->GetTransform(), 0.5f)
                        .Subscribe([&arrived](platform::Transform*) { arrived = true; });
        while (!arrived && portal)
            co_await platform::NextFrame{};
        walk.Dispose();
    }
    if (GameObject* gate = portal.Get()) {
        if (platform::Transform* disappear = gate->GetTransform()->Find("disappear"))
            disappear->GetGameObject()->SetActive(true);
    }
    // The hero is fetched again, as the pointers taken before the walk may no longer hold after
    // many frames.
    if (Data::Player* walker = SpecialGuideHero()) {
        if (Data::Person* body = walker->person())
            body->ShowView(false);
        for (const auto& slot : walker->Supports()) {
            if (Data::PlayerSupport* support = slot.Get())
                support->FixedMoveTarget = nullptr;
        }
    }
    co_await platform::WaitForSeconds{0.5f};
    LogGuide("事件 - 走向传送门播放完毕");
    co_await platform::NextFrame{};
}

namespace {
// A free function that holds the portal weakly, because the guide that placed it is already being
// destroyed when this starts.
platform::Routine RemovePortalLater(platform::WeakRef<GameObject> portal) {
    co_await platform::WaitForSeconds{SpecialGuide40100::kPortalLinger};
    if (GameObject* gate = portal.Get())
        GameObject::Destroy(gate);
}
}  // namespace

void SpecialGuide40100::OnDestroy() {
    // Runs on the main runner, since a routine started on this object would end with it. Nothing
    // is started if no portal was placed or it is already gone.
    if (portal)
        platform::RoutineRunner::Main().StartCoroutine(RemovePortalLater(portal));
}

platform::Routine SpecialGuide49999::OnAwake() {
    UI::UIManager* ui = SpecialGuideUi();
    // Blurs only if the UI camera is on, but the wait follows in either case, so the timing of the
    // step stays the same.
    if (ui != nullptr && ui->UiCam() != nullptr && ui->IsEnableUICamera())
        ui->ClearToFuzzy(FuzzyTime);
    co_await platform::WaitForSeconds{FuzzyTime};
    if (Data::IPlayerCamera* camera = BattleCamera())
        camera->SetIsEnablePlayCamera(true);
    ClearUiView(FuzzyTime);
    if (App::IAppMenus* menus = App::AppSeams::Current().Menus) {
        platform::Task<GameObject*> open = menus->PopMenu(App::MenuGroup::Global, "UpperBar", true);
        // Clearing has already begun while the bar opens. The FuzzyTime wait further down starts
        // only after the bar is ready, so the view is clear by the time the battle menu fades in.
        co_await std::move(open);
    }
    if (const auto& showButtons = GuideSeams::Current().ShowButtonMenu)
        showButtons();
    co_await platform::WaitForSeconds{FuzzyTime};
    LogGuide("动画 - 黑屏然后显示播放完毕");
    if (auto* menu = Data::BattleMenuLogic::Instance()) {
        menu->FadeIn();
        menu->HidePlayerHp(false);
    }
}

// --- scene kinds --------------------------------------------------------------------------------

namespace {

// Reads the fields shared by the guide kinds. FuzzyTime falls back to 1 when the data has none. A
// missing _camera is accepted; only an object that is named there but carries no camera is
// reported.
void ReadBase(SpecialGuideBase& guide, SceneReader& s) {
    guide._nextGuide = s.UInt("_nextGuide", 0);
    guide._timeLine = s.Director("_timeLine");
    guide._scenePath = s.String("_scenePath");
    if (!guide._scenePath.empty() && !platform::SafeName::IsPlainName(guide._scenePath))
        s.Fail("_scenePath", "no plain resource name");
    guide.FuzzyTime = s.Time("FuzzyTime", 1);
    if (GameObject* camera = s.Object("_camera")) {
        guide._camera = camera->GetComponent<platform::Camera>();
        if (!guide._camera)
            s.Fail("_camera", "\"" + camera->Name() + "\" has no camera");
    }
    guide._fuzzyAtStart = s.Bool("_fuzzyAtStart", false);
}

template <class T>
T* AddGuide(GameObject& object, SceneReader& s) {
    auto* guide = object.AddComponent<T>();
    ReadBase(*guide, s);
    // Only kinds derived from SpecialGuideWithId have the _currentGuideId field, so the test must
    // be made at compile time for the other kinds to build.
    if constexpr (std::is_base_of_v<SpecialGuideWithId, T>)
        guide->_currentGuideId = s.UInt("_currentGuideId", 0);
    return guide;
}

}  // namespace

// The names are the keys by which scene data picks a kind, so changing one here breaks the scenes
// that use it. Registration has to come before such a scene is built.
void RegisterSpecialGuides() {
    TimelineSceneKinds::Register("SpecialGuide10001", [](GameObject& o, SceneReader& s) {
        auto* guide = AddGuide<SpecialGuide10001>(o, s);
        guide->_isFuzzyAtEnd = s.Bool("_isFuzzyAtEnd", true);
        return guide;
    });
    TimelineSceneKinds::Register("SpecialGuide10009", [](GameObject& o, SceneReader& s) {
        auto* guide = AddGuide<SpecialGuide10009>(o, s);
        guide->_autoClickTime = s.Time("_autoClickTime", 0);
        if (GameObject* holder = s.Object("animator")) {
            guide->animator = holder->GetComponent<platform::Animator>();
            if (!guide->animator)
                s.Fail("animator", "\"" + holder->Name() + "\" has no animator");
        }
        return guide;
    });
    TimelineSceneKinds::Register("SpecialGuide10012", [](GameObject& o, SceneReader& s) {
        return AddGuide<SpecialGuide10012>(o, s);
    });
    TimelineSceneKinds::Register("SpecialGuide10060", [](GameObject& o, SceneReader& s) {
        return AddGuide<SpecialGuide10060>(o, s);
    });
    TimelineSceneKinds::Register("SpecialGuide40000", [](GameObject& o, SceneReader& s) {
        auto* guide = AddGuide<SpecialGuide40000>(o, s);
        guide->backToMainMenu = s.Bool("backToMainMenu", true);
        return guide;
    });
    TimelineSceneKinds::Register("SpecialGuide40020", [](GameObject& o, SceneReader& s) {
        auto* guide = AddGuide<SpecialGuide40020>(o, s);
        guide->TargetBuilding = s.UInt("TargetBuilding", 0);
        return guide;
    });
    TimelineSceneKinds::Register("SpecialGuide40100", [](GameObject& o, SceneReader& s) {
        auto* guide = AddGuide<SpecialGuide40100>(o, s);
        guide->PortalPrefab = s.Object("PortalPrefab");
        // The portal is required and its absence is reported, whereas SpecialGuide10009 accepts
        // data without an animator and reports only a named object that lacks one.
        if (!guide->PortalPrefab)
            s.Fail("PortalPrefab", "missing");
        return guide;
    });
    TimelineSceneKinds::Register("SpecialGuide49999", [](GameObject& o, SceneReader& s) {
        return AddGuide<SpecialGuide49999>(o, s);
    });
}

}  // namespace Orvex::Guide
