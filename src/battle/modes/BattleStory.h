// A branch story's timeline scene, loaded in the background while the battle is made ready. It is
// a routine wait that ends once the load is done; an empty name or "0" loads nothing and ends at
// once. Playing copies the loaded scene: each copy is a scene of its own, destroyed when played.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/CustomWait.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
class PlayableDirector;
class ResourceRequest;
class TextAsset;
}  // namespace platform

namespace Orvex::Data {

class BattleStory final : public platform::CustomWait {
public:
    // Our scenes live with the other timeline scenes.
    static constexpr const char* SceneRoot = "Timelines/";

    explicit BattleStory(const std::string& storyName);
    ~BattleStory() override;

    bool KeepWaiting() override;
    const std::string& ResourceName() const { return _resourceName; }
    // The loaded scene text; null before the load is done, and when nothing was found.
    std::shared_ptr<platform::TextAsset> LoadedStory() const;
    // A fresh copy of the scene, its director not yet playing; null (logged) without a loaded
    // scene, without a scene builder, or when the scene does not build.
    platform::PlayableDirector* Playable();
    // Destroys the copy Playable made.
    void DestroyPlayable();

    // Plays the director from its start and ends when it has stopped or is gone.
    static platform::Routine PlayToEnd(platform::WeakRef<platform::PlayableDirector> director);

private:
    std::string _resourceName;
    std::shared_ptr<platform::ResourceRequest> _request;
    platform::WeakRef<platform::GameObject> _copy;
};

}  // namespace Orvex::Data
