/*
 * Implements the presentation and battle-state clips of a timeline, the skip, and the single call
 * that registers the timeline's kinds. The director drives a behaviour through graph start, play,
 * frame, pause and graph stop. Kinds built on InfoClip receive those moments with the scene object
 * that holds their settings; the others with settings read them from the clip at graph start. The
 * player, the battle menu and the base UI are looked up again at each use. The effect load and the
 * HP drain can outlast their clip, so they run as coroutines on shared or weak references.
 */
#include "features/progression/guide/timeline/TimelineClips.h"

#include <algorithm>
#include <memory>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/effects/ScreenEffects.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/team/Player.h"
#include "features/progression/guide/timeline/TimelineClipBase.h"
#include "features/progression/guide/timeline/TimelineDialog.h"
#include "features/progression/guide/timeline/TimelineGuide.h"
#include "features/progression/guide/timeline/TimelineSpawns.h"
#include "framework/AudioManager.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ColorGrading.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/ResourceRequest.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/io/SafeName.h"
#include "platform/rx/MessageBroker.h"
#include "ui/menu/UIManager.h"

namespace Orvex::Guide {

using platform::FrameData;
using platform::GameObject;

namespace {

// Null without a game manager or a controlled player. Callers test the result and ask again at
// each moment, so no clip holds a raw player pointer between two calls.
Data::Player* ControlledPlayer() {
    auto* game = Data::GameManager::Instance();
    return game != nullptr ? game->ControllPlayer() : nullptr;
}

// Makes the call that a dialog line's OnStop makes, the counterpart of the enable call in its
// OnStart. The menu fade and the HP demonstration run it before they touch the battle menu,
// without waiting for the graph to stop.
void RestoreMenuGroups() {
    if (auto* base = UI::UIManager::BaseInstance())
        base->OnTimelineDialogMenuDisable();
}

// --- colour grading ---------------------------------------------------------------------------------

class ModifyColorGradingBehaviour final : public InfoClip<ModifyColorGradingInfo> {
    // Private because InfoClip calls these overrides, and does so only while the input object is
    // alive.
    void ClipStart(const FrameData&, ModifyColorGradingInfo& input) override {
        if (auto* script = input._script.Get())
            script->SetEnabled(true);
    }
    void ClipStop(const FrameData&, ModifyColorGradingInfo& input) override {
        // Without _disableOnPause the grading stays as ClipStart left it once the clip is over.
        if (auto* script = input._script.Get(); script != nullptr && input._disableOnPause)
            script->SetEnabled(false);
    }
};

// --- screen spot transition -------------------------------------------------------------------------

class FuzzyCameraBehaviour final : public platform::PlayableBehaviour {
public:
    // Direction of the spot: true goes from SpotOpen (1) to SpotClosed (-0.15), false the other
    // way. SkipTimeline::Skip looks for clips with this setting on.
    bool ShouldFuzzy = false;
    platform::WeakRef<platform::Camera> TargetCamera;
    FuzzyType FuzzyTargetType = FuzzyType::UICamera;
    // Seconds from the clip's start during which the radius keeps its first value; the movement
    // takes the rest of the clip.
    float PrepareTime = 0;

    void OnGraphStart(const FrameData& info) override {
        ShouldFuzzy = ClipFlag(info, "_shouldFuzzy");
        FuzzyTargetType = static_cast<FuzzyType>(static_cast<std::int32_t>(
            info.clip->Number("_fuzzyTargetType", static_cast<double>(FuzzyType::UICamera))));
        PrepareTime = static_cast<float>(info.clip->Number("_prepareTime"));
        const std::string camera = ClipString(info, "_targetCamera");
        if (!camera.empty()) {
            // Only a reference to a game object counts here. With any other, or an object without
            // a camera, TargetCamera stays empty and a custom transition just opens the UI spot.
            platform::EngineObject* ref = info.director->GetReferenceValue(camera);
            if (auto* object = dynamic_cast<GameObject*>(ref))
                TargetCamera = object->GetComponent<platform::Camera>();
        }
    }
    void OnBehaviourPlay(const FrameData&) override { Apply(From()); }
    void ProcessFrame(const FrameData& info) override {
        if (info.time <= PrepareTime)
            return;
        const double duration = info.clip->duration;
        // Share of the time that follows the preparation. With _shouldFuzzy on, PrepareTime 0.5
        // and a clip of 2.5 s, time 1.5 gives k = 1.0 / 2.0 = 0.5 and a radius of 1 + (-0.15 - 1)
        // * 0.5 = 0.425. The clamp keeps the radius between its two ends when the time passes the
        // duration.
        double k = (info.time - PrepareTime) / (duration - PrepareTime);
        const float t = std::clamp(static_cast<float>(k), 0.0f, 1.0f);
        Apply(From() + (To() - From()) * t);
    }
    // Sets the end value outright, because the last processed frame may fall short of the clip's
    // end.
    void OnBehaviourPause(const FrameData&) override { Apply(To()); }

private:
    float From() const { return ShouldFuzzy ? SpotOpen : SpotClosed; }
    float To() const { return ShouldFuzzy ? SpotClosed : SpotOpen; }
    void Apply(float radius) const {
        auto* base = UI::UIManager::BaseInstance();
        if (FuzzyTargetType == FuzzyType::UICamera) {
            if (base != nullptr)
                base->SetFuzzy(radius);
            return;
        }
        // A custom camera has its own spot, so the UI's is opened fully; a radius left by an
        // earlier UI transition would otherwise remain in force.
        if (base != nullptr)
            base->SetFuzzy(SpotOpen);
        if (auto* camera = TargetCamera.Get())
            Flint::FlintExtensions::AddMissionComponent<Data::ScreenSpotEffect>(
                camera->GetGameObject())
                ->SetRadius(radius);
    }
};

// --- common and boss hit events ---------------------------------------------------------------------

template <class Info>
class EventClip final : public InfoClip<Info> {
public:
    // Lets ClipStop tell a real end from a stop that arrives before any start, which must not fire
    // OnEventEnd.
    bool _isStart = false;

private:
    void ClipStart(const FrameData&, Info& input) override {
        // Set before the callbacks are looked at, so a clip with only an end callback still fires
        // it.
        _isStart = true;
        if (input.OnEventStart.HasValidCallback())
            input.OnEventStart.Invoke();
    }
    void ClipStop(const FrameData&, Info& input) override {
        if (_isStart && input.OnEventEnd.HasValidCallback())
            input.OnEventEnd.Invoke();
    }
};
using TimeLineCommEvent = EventClip<CommEventInfo>;
using TimeLineEventHitBoss = EventClip<HitBossInfo>;

// --- object switch ----------------------------------------------------------------------------------

class TimeLineEventActiveObjects final : public InfoClip<ActiveObjectsInfo> {
    // A one-way switch: with no ClipStop, the objects keep their new state after the clip, and
    // turning them back takes another clip.
    void ClipStart(const FrameData&, ActiveObjectsInfo& input) override {
        for (const auto& object : input._objectNeedControl) {
            if (GameObject* go = object.Get())
                go->SetActive(input._isActive);
        }
    }
};

// --- battle menu fade -------------------------------------------------------------------------------

class TimeLineEventBattleMenuInOrOut final : public platform::PlayableBehaviour {
public:
    bool isIn = false;
    bool isOut = false;

    void OnGraphStart(const FrameData& info) override {
        isIn = ClipFlag(info, "isIn");
        isOut = ClipFlag(info, "isOut");
    }
    void OnBehaviourPlay(const FrameData&) override {
        // Comes before the menu check, so the groups are restored even when there is no battle
        // menu to fade.
        RestoreMenuGroups();
        Data::BattleMenuLogic* menu = Data::BattleMenuLogic::Instance();
        if (menu == nullptr) {
            Flint::FlintLog::LogError("[TimeLineEventBattleMenuInOrOut]: battle menu null");
            return;
        }
        // The flags are independent. With both set, the fade out comes last and the HP ends up
        // hidden; with neither, only the menu groups are restored.
        if (isIn) {
            menu->FadeIn();
            menu->HidePlayerHp(false);
        }
        if (isOut) {
            menu->FadeOut();
            menu->HidePlayerHp(true);
        }
    }
};

// --- hide and place the hero ------------------------------------------------------------------------

class TimeLineEventHideControlPlayer final : public platform::PlayableBehaviour {
public:
    void OnBehaviourPlay(const FrameData&) override { Show(false); }
    // The clip's own stop keeps the hero hidden: only the timeline's stop brings it back.
    void OnGraphStop(const FrameData&) override { Show(true); }

private:
    static void Show(bool show) {
        Data::Player* player = ControlledPlayer();
        if (player == nullptr)
            return;
        if (Data::Person* person = player->person())
            person->ShowView(show);
        // The lock goes with the view: hiding locks the player and showing unlocks it. A player
        // without a person still has its lock changed.
        player->GotoLock(!show);
    }
};

class TimeLineEventVisiableControlPlayer final : public InfoClip<VisiableControlPlayerInfo> {
    void ClipStart(const FrameData&, VisiableControlPlayerInfo& input) override { input.Apply(); }
};

// --- UI effect --------------------------------------------------------------------------------------

class TimeLineEventPlayUIEffect final : public platform::PlayableBehaviour {
public:
    std::string effectName;

    void OnGraphStart(const FrameData& info) override {
        effectName = ClipString(info, "effectName");
    }
    void OnBehaviourPlay(const FrameData&) override {
        // The name comes from clip data and goes into a resource load, so its path is checked
        // first; a refused one is logged and nothing starts.
        if (!platform::SafeName::IsSafeRelativePath(effectName)) {
            Flint::FlintLog::LogError("TimeLineEventPlayUIEffect: no safe resource path \"" +
                                      effectName + "\"");
            return;
        }
        platform::RoutineRunner::Main().StartCoroutine(Load(effectName, _state));
    }
    void OnBehaviourPause(const FrameData&) override { DestroyEffect(); }
    void OnGraphStop(const FrameData&) override {
        // Takes down an effect already shown; the flag then keeps a load still under way from
        // adding one.
        DestroyEffect();
        _state->graphAlive = false;
    }

private:
    // Shared by the clip and its running loads. Each load owns a reference, so it can finish after
    // the behaviour itself is gone.
    struct State {
        platform::WeakRef<GameObject> _effect;
        bool graphAlive = true;
    };

    // A load that ends after the timeline stopped shows nothing: nobody would take the effect down.
    static platform::Routine Load(std::string path, std::shared_ptr<State> state) {
        // The path is a by-value parameter and so lives in the coroutine's frame across the wait;
        // a reference to effectName could dangle.
        auto request = platform::Resources::LoadAsync(path);
        co_await *request;
        auto prefab = request->Get<platform::Prefab>();
        // Tested after the wait, since the graph may have stopped in the meantime.
        if (!state->graphAlive || !prefab || prefab->Root() == nullptr)
            co_return;
        auto* base = UI::UIManager::BaseInstance();
        GameObject* effect = prefab->Instantiate(base != nullptr ? base->GetGameObject() : nullptr);
        if (base != nullptr)
            Flint::FlintExtensions::setParent(effect, base->GetTransform(), 1);
        // Two plays close together can have two loads under way. The later one to finish removes
        // the other's effect, so _effect keeps track of the one on screen.
        if (GameObject* previous = state->_effect.Get())
            GameObject::Destroy(previous);
        state->_effect = effect;
    }
    void DestroyEffect() {
        if (GameObject* effect = _state->_effect.Get()) {
            GameObject::Destroy(effect);
            _state->_effect = nullptr;
        }
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

// --- HP demonstration -------------------------------------------------------------------------------

void ShowCompanionBar(Data::Person* support, bool show) {
    Data::MessageParamShowPersonHpUpHead message;
    message.target = support;
    message.isShow = show;
    message.hpType = Data::MessageParamShowPersonHpUpHead::HpType::Friend;
    platform::rx::MessageBroker::Default().Publish(message);
}

// Reached from the end of Drain and from the graph's stop, so it can run twice for one
// demonstration. The second run repeats the same hide calls, and the weak reference skips a
// companion that is gone.
void FinishDemonstration(platform::WeakRef<Data::Person> support) {
    if (auto* menu = Data::BattleMenuLogic::Instance())
        menu->HidePlayerHp(true);
    if (Data::Person* companion = support.Get())
        ShowCompanionBar(companion, false);
}

// Runs to its end whatever the timeline does.
platform::Routine Drain(platform::WeakRef<Data::Person> hero,
                        platform::WeakRef<Data::Person> support) {
    // A quarter of the hero's HP, cut to a whole number, is fixed before the loop so that the four
    // steps are equal. From 1000 HP each takes 250 and the hero ends at 0; from 1003 each also
    // takes 250 and 3 are left. A missing hero gives 0.
    const int hurt = hero ? static_cast<int>(hero->HP() * 0.25f) : 0;
    for (int step = 0; step < 4; ++step) {
        co_await platform::WaitForSeconds{1.0f};
        // Both persons are fetched again after each wait, as either may be destroyed during that
        // second.
        if (Data::Person* h = hero.Get())
            h->SetHP(h->HP() - static_cast<float>(hurt));
        if (Data::Person* s = support.Get())
            s->SetHP(s->HP() - static_cast<float>(hurt));
    }
    FinishDemonstration(support);
}

// Shows HP loss on the hero and a companion side by side. The clip's start brings both to equal HP
// and hands them to Drain, which then works on its own; the graph's stop only hides the bars.
class TimeLineEventShowHurtHP final : public InfoClip<ShowHurtHPInfo> {
public:
    platform::WeakRef<Data::Person> _support;

private:
    void ClipStart(const FrameData&, ShowHurtHPInfo& input) override {
        RestoreMenuGroups();
        Data::Player* player = ControlledPlayer();
        Data::Person* hero = player != nullptr ? player->person() : nullptr;
        if (hero == nullptr)
            return;
        Data::PersonAttribute* attributes = hero->PersonAttr();
        // Refilled first, because the companion's HP and Drain's quarter are both taken from the
        // hero's HP afterwards.
        if (attributes != nullptr)
            hero->SetHP(attributes->MaxHp);
        auto* menu = Data::BattleMenuLogic::Instance();
        if (menu != nullptr)
            menu->HidePlayerHp(false);
        if (GameObject* place = input.Player.Get())
            hero->GetTransform()->SetPosition(place->GetTransform()->Position());
        GameObject* supportObject = input.Support.Get();
        // Without a support object the hero is still placed and its HP shown, but no drain starts.
        if (supportObject == nullptr)
            return;
        auto* support = supportObject->AddComponent<Data::Person>();
        support->PhysicsHeight = hero->PhysicsHeight;
        support->SetPersonAttr(attributes);
        support->SetHP(hero->HP());
        _support = support;
        ShowCompanionBar(support, true);
        platform::RoutineRunner::Main().StartCoroutine(Drain(hero, support));
    }
    void GraphStop(const FrameData&, ShowHurtHPInfo&) override {
        if (ControlledPlayer() != nullptr)
            FinishDemonstration(_support);
    }
};

// --- info kinds -------------------------------------------------------------------------------------

template <class T>
T* Add(GameObject& object) {
    return object.AddComponent<T>();
}

void ReadEvents(CommEventInfo& info, SceneReader& settings) {
    settings.Callbacks("OnEventStart", info.OnEventStart);
    settings.Callbacks("OnEventEnd", info.OnEventEnd);
}

// Each builder turns the settings of one scene object into a component on it. The names are keys
// of the scene data, odd spellings included, so renaming one here breaks the scenes that use it.
void RegisterInfoKinds() {
    TimelineSceneKinds::Register("ModifyColorGradingInfo", [](GameObject& o, SceneReader& s) {
        auto* info = Add<ModifyColorGradingInfo>(o);
        if (GameObject* script = s.Object("_script")) {
            // The grading is looked up while the info is being read, so it must be on the object
            // by then. An object without one is reported as an error of the scene.
            info->_script = script->GetComponent<platform::ColorGrading>();
            if (!info->_script)
                s.Fail("_script", "\"" + script->Name() + "\" has no colour grading");
        }
        info->_disableOnPause = s.Bool("_disableOnPause", false);
        return info;
    });
    TimelineSceneKinds::Register("CommEventInfo", [](GameObject& o, SceneReader& s) {
        auto* info = Add<CommEventInfo>(o);
        ReadEvents(*info, s);
        return info;
    });
    TimelineSceneKinds::Register("HitBossInfo", [](GameObject& o, SceneReader& s) {
        auto* info = Add<HitBossInfo>(o);
        info->SetBossHp = s.Int("SetBossHp", 0);
        info->BossPlayAnim = s.String("BossPlayAnim");
        ReadEvents(*info, s);
        return info;
    });
    TimelineSceneKinds::Register("ActiveObjectsInfo", [](GameObject& o, SceneReader& s) {
        auto* info = Add<ActiveObjectsInfo>(o);
        for (GameObject* object : s.Objects("_objectNeedControl"))
            info->_objectNeedControl.emplace_back(object);
        info->_isActive = s.Bool("_isActive", true);
        return info;
    });
    TimelineSceneKinds::Register("VisiableControlPlayerInfo", [](GameObject& o, SceneReader& s) {
        auto* info = Add<VisiableControlPlayerInfo>(o);
        info->_visiablePostion = s.Object("_visiablePostion");
        return info;
    });
    TimelineSceneKinds::Register("ShowHurtHPInfo", [](GameObject& o, SceneReader& s) {
        auto* info = Add<ShowHurtHPInfo>(o);
        info->Player = s.Object("Player");
        info->Support = s.Object("Support");
        return info;
    });
    TimelineSceneKinds::Register("SkipTimeline",
                                 [](GameObject& o, SceneReader&) { return Add<SkipTimeline>(o); });
    TimelineSceneKinds::Register("ColorGrading", [](GameObject& o, SceneReader& s) {
        auto* grading = Add<platform::ColorGrading>(o);
        grading->SetEnabled(s.Bool("enabled", false));
        return grading;
    });
    TimelineSceneKinds::Register(
        "Camera", [](GameObject& o, SceneReader&) { return Add<platform::Camera>(o); });
}

}  // namespace

// Without a controlled player nothing happens, not even the sound. Without a mark the player stays
// in place and the sound still plays.
void VisiableControlPlayerInfo::Apply() {
    Data::Player* player = ControlledPlayer();
    if (player == nullptr)
        return;
    if (GameObject* mark = _visiablePostion.Get())
        player->GetTransform()->SetPosition(mark->GetTransform()->Position());
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(Flint::AudioManager::SoundType::evolution);
}

void SkipTimeline::Skip() {
    // Looked up on first use and kept. If the director is destroyed the weak reference reads
    // empty, and the next skip searches again.
    if (!_director)
        _director = GetGameObject()->GetComponentInParent<platform::PlayableDirector>(true);
    platform::PlayableDirector* director = _director.Get();
    if (director == nullptr || director->state() != platform::PlayState::Playing ||
        !director->playableAsset())
        return;
    const platform::TimelineClip* closing = nullptr;
    for (const auto& track : director->playableAsset()->tracks()) {
        for (const auto& clip : track.clips) {
            // The text has to match the kind name registered below. Among several matches the last
            // one visited wins, in track and then clip order; start times are not compared.
            if (clip.behaviour == "FuzzyCamera" && clip.Number("_shouldFuzzy") != 0)
                closing = &clip;
        }
    }
    // Landing on the closing transition lets it still play. With one at 27.5 s in a timeline of 30
    // s, a skip at 10 goes to 27.5, while a skip at 28 does nothing, since the time is only ever
    // moved forward.
    const double target = closing != nullptr ? closing->start : director->duration();
    if (director->time() < target)
        director->SetTime(target);
}

const platform::OperationTable* SkipTimeline::Operations() const {
    // Built on the first call and shared by all instances. It starts from the base class's table,
    // to which Skip is added.
    static const platform::OperationTable table =
        platform::OperationTable(FlintBehaviour::Operations()).Add("Skip", &SkipTimeline::Skip);
    return &table;
}

void TimelineClips::Register() {
    // The initializer of a function-local static runs once, even with several threads calling, so
    // later calls do nothing. A new kind has to be registered inside this lambda.
    static const bool once = [] {
        RegisterClipKind<ModifyColorGradingBehaviour, ModifyColorGradingInfo>("ModifyColorGrading");
        RegisterClipKind<FuzzyCameraBehaviour>("FuzzyCamera");
        RegisterClipKind<TimeLineCommEvent, CommEventInfo>("CommEventAsset");
        RegisterClipKind<TimeLineEventHitBoss, HitBossInfo>("HitBoss");
        RegisterClipKind<TimeLineEventActiveObjects, ActiveObjectsInfo>("ActiveObjectsAsset");
        RegisterClipKind<TimeLineEventBattleMenuInOrOut>("BattleMenuInOrOut");
        RegisterClipKind<TimeLineEventHideControlPlayer>("HideControlPlayer");
        RegisterClipKind<TimeLineEventVisiableControlPlayer, VisiableControlPlayerInfo>(
            "VisiableControlPlayerAsset");
        RegisterClipKind<TimeLineEventPlayUIEffect>("PlayUIEffect");
        RegisterClipKind<TimeLineEventShowHurtHP, ShowHurtHPInfo>("ShowHurtHP");
        RegisterInfoKinds();
        RegisterSpawnClips();
        RegisterDialogClip();
        RegisterButtonGuideClip();
        return true;
    }();
    (void)once;
}

}  // namespace Orvex::Guide
