// StreamingAssetCGPlayer: plays the opening cut-scene from the streaming-assets folder in "CG_Scene";
// a playback error or the skip button ends it. The skip button shows 60 frames after playback starts.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
}

namespace Orvex::App {

// The video player as the cut-scene uses it: the engine's on the same object, or a test's.
class ICGVideo {
public:
    virtual ~ICGVideo() = default;
    virtual void SetUrl(const std::string& url) = 0;
    // Prepares; exactly one of the two handlers is called later (on the main thread).
    virtual void Prepare(std::function<void()> onPrepared,
                         std::function<void(const std::string&)> onError) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
};

class StreamingAssetCGPlayer : public Flint::FlintBehaviour {
public:
    using VideoFactory = std::function<std::unique_ptr<ICGVideo>()>;
    static constexpr int SkipButtonDelayFrames = 60;

    std::string clipName = "cg.mp4";
    bool finished = false;
    platform::WeakRef<platform::GameObject> SkipBtn;

    // Replaces the engine's video player on the object (tests); without either, every cut-scene
    // fails at once.
    static void SetVideoFactory(VideoFactory factory);
    // The cut-scene's scene (AppManager::CGSceneName): the engine's video player with this
    // component and its skip button.
    static void RegisterScene();

    ICGVideo* player() const { return _player.get(); }
    platform::Routine WaitForPlay();
    platform::Routine FinishCheck();
    void Skip();

    void Awake() override;
    void Start() override;

private:
    std::unique_ptr<ICGVideo> _player;
};

}  // namespace Orvex::App
