/*
 * Runs the opening scene as a chain of routines and callbacks: BeforeRun places the book and its
 * button, a tap leads to WaitPlotMenu, the closing story starts FlyBookToBtn, and the last arrival
 * in FlyFinish lets the heroes run. The later steps run on the game manager and can outlast this
 * object, so they hold a copy of the shared alive flag and test it before touching members. What
 * BeforeRun hides on the HUD is shown again by FlyFinish, so a break in the chain would leave the
 * battle waiting.
 */
#include "battle/modes/IGameModeFirstInUlmarch.h"

#include <string>

#include "battle/effects/ScreenEffects.h"
#include "battle/flow/BattleGuideTargets.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/BattleHubTargets.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/modes/ModeCommon.h"
#include "battle/team/Player.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/engine/Camera.h"
#include "platform/ui/UiCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserData.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/MenuRoles.h"

namespace Orvex::Data {
namespace {

using platform::GameObject;
using platform::Vector3;

constexpr const char* kPlotMenu = "PlotMenu";

GameManager* Game() {
    return GameManager::Instance();
}

// Returns null, with a logged error, when the resource is missing; callers carry on without that
// object.
GameObject* Spawn(const char* res, const Vector3& at, bool shown) {
    auto prefab = platform::Resources::Load<platform::Prefab>(res);
    if (prefab == nullptr) {
        Flint::FlintLog::LogError(std::string("first battle: no resource ") + res);
        return nullptr;
    }
    GameObject* go = prefab->Instantiate();
    go->GetTransform()->SetPosition(at);
    go->SetActive(shown);
    return go;
}

// Clears the reference as well, so later tests of it see no object. An empty reference is
// accepted.
void Destroy(platform::WeakRef<GameObject>& ref) {
    if (GameObject* go = ref.Get())
        GameObject::Destroy(go);
    ref = nullptr;
}

// Prefers the fly panel and falls back to the upper bar. With neither it returns null, and callers
// then leave their object without a new parent.
platform::Transform* TopBarParent() {
    const auto& panel = BattleFlowSeams::Current().FlyPanel;
    if (platform::Transform* fly = panel ? panel() : nullptr)
        return fly;
    UI::MenuBase* bar = UI::MenuRoles::Find(UI::MenuRole::UpperBar);
    return bar != nullptr ? bar->GetTransform() : nullptr;
}

Vector3 MagicBookButtonAt() {
    platform::Transform* at = BattleHubTargets::Current().MagicBookButton();
    return at != nullptr ? at->Position() : Vector3{};
}

// A missing set of unfinished guides counts as the intro not being unfinished.
bool IntroUnfinished() {
    const auto& unfinished = UserData::Instance()._cachedUnFinishedGuides();
    return unfinished && unfinished->contains(IGameModeFirstInUlmarch::kIntroGuide);
}

void CheckGuides() {
    BattleGuideTargets::Current().CheckUnfinishedGuides();
}

}  // namespace

void IGameModeFirstInUlmarch::RegisterResources() {
    for (const char* res : {kBookRes, kFlyStartRes, kFlyRes, kFlyEndRes}) {
        // A resource registered earlier keeps its own prefab; only absent ones get an empty
        // object.
        if (!platform::Resources::IsRegistered(res))
            platform::Resources::RegisterPrefab(res, [](GameObject&) {});
    }
}

// Solves p.z + t * d.z = 0 for t and moves p by that much along the line. With p (1, 2, -5) and
// the camera at (0, 0, -10), d is (-1, -2, -5) and t is -1, which gives (2, 4, 0). A line parallel
// to the plane has no crossing, so p is simply flattened to z = 0.
Vector3 IGameModeFirstInUlmarch::OnUiPlane(const Vector3& p, const Vector3& camera) {
    const Vector3 d = camera - p;
    if (d.z == 0)
        return {p.x, p.y, 0};
    const float t = -p.z / d.z;
    return {p.x + d.x * t, p.y + d.y * t, 0};
}

platform::Routine IGameModeFirstInUlmarch::BeforeRun(Progress) {
    // Copied before the first wait, because after a wait this object may be gone and its members
    // unreadable.
    auto alive = Alive();
    BattleHudTargets::Current().HidePlayerHp(true);
    BattleHudTargets::Current().FadeOut();
    platform::Camera* camera = platform::Camera::main();
    ScreenSpotEffect* spot = nullptr;
    if (camera != nullptr) {
        spot = camera->GetGameObject()->GetOrAddComponent<ScreenSpotEffect>();
        spot->SetEnabled(true);
        // The screen stays black while the objects below are created one per frame, and clears
        // only after that.
        spot->SetBlack();
    }
    co_await platform::NextFrame{};
    auto* game = Game();
    Player* hero = game != nullptr ? game->ControllPlayer() : nullptr;
    if (!*alive || hero == nullptr)
        co_return;
    const auto* node = hero->GetTransform();
    // The book stands 3 in front of the hero and 2 up, turned the way the hero faces.
    if (GameObject* book =
            Spawn(kBookRes, node->Position() + node->Forward() * 3.0f + node->Up() * 2.0f, true)) {
        book->GetTransform()->SetRotation(node->Rotation());
        _book = book;
    }
    co_await platform::NextFrame{};
    if (!*alive)
        co_return;
    // The three flight objects are made hidden and stay so until the flight. The middle one is
    // never shown itself; it is the template that each flying book is copied from.
    _bookFlyStart = Spawn(kFlyStartRes, {}, false);
    co_await platform::NextFrame{};
    if (!*alive)
        co_return;
    _bookFly = Spawn(kFlyRes, {}, false);
    co_await platform::NextFrame{};
    if (!*alive)
        co_return;
    _bookFlyEnd = Spawn(kFlyEndRes, {}, false);
    co_await platform::WaitForSeconds{1.0f};
    // The effect belongs to the camera found at the start, so it is used only if that camera is
    // still the main one. Otherwise a plain wait of the same 2 s keeps the timing.
    if (spot != nullptr && camera == platform::Camera::main()) {
        auto clearing = spot->FuzzyToClear(2.0f);
        co_await std::move(clearing);
    } else {
        co_await platform::WaitForSeconds{2.0f};
    }
    if (!*alive)
        co_return;
    SpawnBookBtn();
    co_await platform::NextFrame{};
    if (!*alive)
        co_return;
    // With the intro finished no guide will reveal the bars, so they are raised here before the
    // other unfinished guides are checked.
    if (BattleGuideSeam::GuideFinished(kIntroGuide)) {
        co_await PopUpBar();
        BattleHudTargets::Current().FadeIn();
        CheckGuides();
    } else {
        // Started at an earlier login: the guides resume it with the other unfinished ones; else
        // this battle starts it (a new character's record holds no intro guide yet).
        if (BattleGuideTargets::Installed() && IntroUnfinished()) {
            CheckGuides();
        } else if (BattleGuideSeam::Current().TriggerGuide) {
            BattleGuideSeam::StartGuide(kIntroGuide);
        } else {
            // The battle's stand-in finishes the intro chain at once, the chain's step that
            // reveals the top and button bars with it: the bars show as for a finished intro.
            BattleGuideSeam::StartGuide(kIntroGuide);
            co_await PopUpBar();
            if (!*alive)
                co_return;
        }
    }
    BattleEventLog::Add("first", {"book"});
}

void IGameModeFirstInUlmarch::SpawnBookBtn() {
    auto* battleMenu = UI::MenuRoles::Find(UI::MenuRole::BattleMenu);
    GameObject* go = GameObject::Create("btnMagicBook");
    if (battleMenu != nullptr)
        go->GetTransform()->SetParent(battleMenu->GetTransform(), false);
    auto* widget = go->AddComponent<platform::ui::UiWidget>();
    widget->SetDepth(1000);
    widget->SetDimensions(100, 100);
    go->AddComponent<platform::ui::UiCollider>()->SetSize({100, 100, 0});
    auto* button = go->AddComponent<platform::ui::UiButton>();
    // The click holds the alive flag because the button is an object of its own and may outlast
    // this process.
    button->SetOnClick([this, alive = Alive(), go] {
        if (*alive)
            OnMagicBookClicked(go);
    });
    // Over the book: its screen point seen by the UI camera, down to the plane z = 0.
    const auto& uiCamera = BattleFlowSeams::Current().UICamera;
    platform::ui::UiCamera* ui = uiCamera ? uiCamera() : nullptr;
    platform::Camera* main = platform::Camera::main();
    // Without both cameras and the book the button keeps its default position.
    if (ui != nullptr && main != nullptr && _book) {
        const Vector3 screen = main->WorldToScreenPoint(_book->GetTransform()->Position());
        const Vector3 p = ui->ScreenToWorldPoint({screen.x, screen.y});
        go->GetTransform()->SetPosition(OnUiPlane(p, ui->GetTransform()->Position()));
    }
    _btnMagicBook = go;
    // Clicks stay off until the delayed action runs, so a tap carried over from the black screen
    // does not open the story.
    enableClick = false;
    if (auto* game = Game()) {
        auto alive = Alive();
        game->StartCoroutine(GameManager::DelayAction(
            [this, alive] {
                if (*alive)
                    enableClick = true;
            },
            1.0f));
    }
}

void IGameModeFirstInUlmarch::OnMagicBookClicked(GameObject*) {
    // One story per book: taps after the first wait for the books.
    if (!enableClick || _plotWaits > 0)
        return;
    Flint::FlintLog::Log("OnMagicBookClicked:" + Flint::ClientTime::Now().ToString());
    ++_plotWaits;
    // The hub's own button is tried first; the menu is opened directly only if that press reports
    // nothing opening, so the story is not opened twice.
    bool opening = BattleHubTargets::Current().MagicBookPressed();
    if (!opening && ModeCommon::CanOpenBattleMenu(kPlotMenu)) {
        ModeCommon::OpenBattleMenu(kPlotMenu);  // what the bar's button opens
        opening = true;
    }
    if (auto* game = Game())
        game->StartCoroutine(WaitPlotMenu(opening));
}

platform::Routine IGameModeFirstInUlmarch::WaitPlotMenu(bool opening) {
    auto alive = Alive();
    // The story is read until the player closes it; only when no plot book opened (none in this
    // build) do the books fly at once.
    for (;;) {
        // Looked up afresh each frame, since the menu may appear some frames after the press. A
        // menu already present is used even when the press reported nothing opening.
        UI::MenuBase* plot = UI::MenuRoles::Find(UI::MenuRole::PlotMenu);
        if (plot != nullptr) {
            plot->OnDestroyEvent.Add([this, alive] {
                // The flight is started on the game manager, not on the menu, which is being
                // destroyed at this moment.
                if (*alive && Game() != nullptr)
                    Game()->StartCoroutine(FlyBookToBtn());
            });
            co_return;
        }
        if (!opening) {
            Flint::FlintLog::LogWarning("no plot book: the first battle's story is skipped");
            co_await platform::NextFrame{};
            if (*alive && Game() != nullptr)
                Game()->StartCoroutine(FlyBookToBtn());
            co_return;
        }
        co_await platform::NextFrame{};
        if (!*alive)
            co_return;
    }
}

platform::Routine IGameModeFirstInUlmarch::PopUpBar() {
    auto popping = BattleHubTargets::Current().PopUpBar();
    co_await std::move(popping);
}

platform::Routine IGameModeFirstInUlmarch::FlyBookToBtn() {
    auto alive = Alive();
    // Lets the flight run once, as a second run would reset the arrival count.
    if (_flying)
        co_return;
    _flying = true;
    // The bar has to be up before the parent and the target position are read, as both can depend
    // on it.
    if (UI::MenuRoles::Find(UI::MenuRole::UpperBar) == nullptr) {
        co_await PopUpBar();
        if (!*alive)
            co_return;
    }
    platform::Transform* parent = TopBarParent();
    if (GameObject* start = _bookFlyStart.Get()) {
        if (parent != nullptr)
            start->GetTransform()->SetParent(parent, true);
        if (_btnMagicBook)
            start->GetTransform()->SetPosition(_btnMagicBook->GetTransform()->Position());
        start->SetActive(true);
    }
    // Read before the loop, because the book is destroyed once the copies are on their way.
    const Vector3 from = _book ? _book->GetTransform()->Position() : Vector3{};
    const Vector3 to = MagicBookButtonAt();
    flyCount = 0;
    for (int i = 0; i < kBooks; ++i) {
        GameObject* copy = _bookFly ? GameObject::Instantiate(_bookFly.Get()) : nullptr;
        if (copy == nullptr) {
            // A copy that could not be made counts as arrived at once, otherwise the count would
            // never reach kBooks.
            FlyFinish(nullptr);
            continue;
        }
        if (parent != nullptr)
            copy->GetTransform()->SetParent(parent, true);
        copy->SetActive(true);
        platform::WeakRef<GameObject> flying = copy;
        auto arrived = [this, alive, flying] {
            if (*alive)
                FlyFinish(flying.Get());
        };
        const auto& fly = BattleFlowSeams::Current().FlyBezier;
        // When no flight can be started, the arrival is called after 1 s instead, so the count
        // still completes.
        if (!fly || !fly(*copy, from, to, 1.0f, arrived)) {
            if (auto* game = Game())
                game->StartCoroutine(GameManager::DelayAction(arrived, 1.0f));
        }
    }
    Destroy(_book);
    Destroy(_btnMagicBook);
}

void IGameModeFirstInUlmarch::FlyFinish(GameObject* effect) {
    ++flyCount;
    if (effect != nullptr)
        GameObject::Destroy(effect);
    // Exactly the third arrival goes on; earlier ones only count and remove their copy.
    if (flyCount != kBooks)
        return;
    BattleHudTargets::Current().FadeIn();
    BattleHudTargets::Current().HidePlayerHp(false);
    BattleHubTargets::Current().ShowMagicBookButton(true);
    auto* game = Game();
    if (game == nullptr)
        return;
    game->AllPlayerRun();
    // The mode changes before the floor is announced, so floor listeners already see the ordinary
    // main mode.
    game->CurrentMode_.SetValue(GameMode::Ulmarch);
    BattleHudTargets::Current().ShowKillProgress(GameMode::Ulmarch);
    // The floor number itself is unchanged; the forced notification makes its listeners refresh
    // anyway.
    game->ShowCurrentFloor.SetValueAndForceNotify(game->ShowCurrentFloor.Value());
    if (GameObject* end = _bookFlyEnd.Get()) {
        if (platform::Transform* parent = TopBarParent())
            end->GetTransform()->SetParent(parent, true);
        end->GetTransform()->SetPosition(MagicBookButtonAt());
        end->SetActive(true);
    }
    BattleEventLog::Add("first", {"books"});
    auto alive = Alive();
    game->StartCoroutine(GameManager::DelayAction(
        [this, alive] {
            // Needs nothing from this object, so it comes before the alive test; only the clean-up
            // after it reads members. The 3 s delay leaves the end effect visible for that long.
            BattleGuideSeam::StartGuide(kAfterBooksGuide);
            if (!*alive)
                return;
            Destroy(_bookFly);
            Destroy(_bookFlyStart);
            Destroy(_bookFlyEnd);
        },
        3.0f));
}

}  // namespace Orvex::Data
