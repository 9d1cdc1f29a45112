// Guides of ids 10000 and above are small scripted scenes: the guide manager builds the scene its
// row names and the scene's one special-guide component runs it from its start: its own steps,
// its timeline if it has one, then the guide completed (forced when another guide is current), the
// next guide triggered and the scene removed. The eight scripts below are scene kinds of the
// timeline scenes (TimelineSceneKinds), registered under their class names.
#pragma once

#include <cstdint>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Animator;
class Camera;
class PlayableDirector;
}  // namespace platform

namespace Orvex::Guide {

class SpecialGuideBase : public Flint::FlintBehaviour {
public:
    // Settings of the scene.
    std::uint32_t _nextGuide = 0;
    platform::WeakRef<platform::PlayableDirector> _timeLine;
    std::string _scenePath;
    float FuzzyTime = 1;
    platform::WeakRef<platform::Camera> _camera;
    bool _fuzzyAtStart = false;

    virtual std::uint32_t CurrentGuideId() const = 0;
    // "GuideScenes/" + _scenePath, or empty.
    std::string ScenePath() const;
    std::uint32_t NextGuide() const { return _nextGuide; }
    platform::GameObject* LoadedScene() const { return loadedScene.Get(); }

protected:
    void Start() override;
    virtual platform::Routine OnAwake();
    virtual platform::Routine StartNextGuide();
    platform::Routine PlaySequencer();
    void FinishGuide();
    void LogGuide(const std::string& text) const;

    platform::WeakRef<platform::GameObject> loadedScene;

private:
    // The top of the scene this object came in, taken before any step moves the object.
    platform::WeakRef<platform::GameObject> _sceneRoot;
    platform::Routine Life();
};

// Completes a fixed or a set guide id.
class SpecialGuideWithId : public SpecialGuideBase {
public:
    std::uint32_t _currentGuideId = 0;
    std::uint32_t CurrentGuideId() const override { return _currentGuideId; }
};

// The scene with the extra scene and the opening blur; blurs the view again before it completes.
class SpecialGuide10001 final : public SpecialGuideWithId {
public:
    bool _isFuzzyAtEnd = true;

protected:
    platform::Routine OnAwake() override;
    platform::Routine StartNextGuide() override;
};

// The letter: its animation plays, then a click (or the automatic one) closes it.
class SpecialGuide10009 final : public SpecialGuideWithId {
public:
    float _autoClickTime = 0;
    platform::WeakRef<platform::Animator> animator;
    bool IsClicked() const { return _isClicked; }

protected:
    platform::Routine OnAwake() override;

private:
    platform::Routine AutoClick();
    bool _isClicked = false;
};

// Back to the town, then the artifact-unlock show of the main menu.
class SpecialGuide10012 final : public SpecialGuideBase {
public:
    std::uint32_t CurrentGuideId() const override { return 10012; }

protected:
    platform::Routine OnAwake() override;
};

// The fast-battle button's animation.
class SpecialGuide10060 final : public SpecialGuideBase {
public:
    std::uint32_t CurrentGuideId() const override { return 10060; }

protected:
    platform::Routine OnAwake() override;
};

// Back to the town behind a fade.
class SpecialGuide40000 final : public SpecialGuideWithId {
public:
    bool backToMainMenu = true;

protected:
    platform::Routine OnAwake() override;
};

// The town given to a building (its camera move). Without the main menu or the town scene the step
// ends at once.
class SpecialGuide40020 final : public SpecialGuideWithId {
public:
    std::uint32_t TargetBuilding = 0;

protected:
    platform::Routine OnAwake() override;
};

// The hero walks into a portal placed in the next room; the portal goes 3 s after the scene.
class SpecialGuide40100 final : public SpecialGuideWithId {
public:
    platform::WeakRef<platform::GameObject> PortalPrefab;
    platform::GameObject* Portal() const { return portal.Get(); }
    static constexpr float kPortalLinger = 3.0f;

protected:
    platform::Routine OnAwake() override;
    void OnDestroy() override;

private:
    platform::WeakRef<platform::GameObject> portal;
};

// The interface revealed after a black screen.
class SpecialGuide49999 final : public SpecialGuideBase {
public:
    std::uint32_t CurrentGuideId() const override { return 49999; }

protected:
    platform::Routine OnAwake() override;
};

// The eight scene kinds (idempotent).
void RegisterSpecialGuides();

}  // namespace Orvex::Guide
