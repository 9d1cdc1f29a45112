/*
 * Starts loading a story's scene text when constructed and serves as the wait for that load, with
 * KeepWaiting polled until the request is done. Playable then builds a scene from the text,
 * PlayToEnd runs its director, and DestroyPlayable removes the scene. One weak reference remembers
 * the built scene, so destroy a copy before asking for the next.
 */
#include "battle/modes/BattleStory.h"

#include "battle/flow/BattleGuideTargets.h"
#include "data/progression/SublineTable.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/ResourceRequest.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"
#include "platform/io/SafeName.h"

namespace Orvex::Data {

BattleStory::BattleStory(const std::string& storyName)
    : _resourceName(std::string("GuideResource/subline/") + storyName) {
    // An early return leaves _request null, which KeepWaiting reads as finished and LoadedStory as
    // no story.
    if (!Config::SublineTable::HasScene(storyName))
        return;
    // Names come from the task table: one that is no plain name loads nothing.
    if (!platform::SafeName::IsPlainName(storyName)) {
        Flint::FlintLog::LogError("branch story " + storyName +
                                  " is no plain resource name: not shown");
        return;
    }
    _request = platform::Resources::LoadAsync(SceneRoot + _resourceName);
}

BattleStory::~BattleStory() = default;

bool BattleStory::KeepWaiting() {
    return _request != nullptr && !_request->IsDone();
}

std::shared_ptr<platform::TextAsset> BattleStory::LoadedStory() const {
    if (_request == nullptr || !_request->IsDone())
        return nullptr;
    return _request->Get<platform::TextAsset>();
}

platform::PlayableDirector* BattleStory::Playable() {
    const auto story = LoadedStory();
    if (story == nullptr)
        return nullptr;
    // Checked before Current is used to build.
    if (!BattleGuideTargets::Installed()) {
        Flint::FlintLog::LogError("no scene builder: branch story " + _resourceName + " not shown");
        return nullptr;
    }
    platform::PlayableDirector* director =
        BattleGuideTargets::Current().BuildStoryScene(story->Text());
    // Remembers the scene's object for DestroyPlayable; the reference is weak, so it does not keep
    // the scene alive.
    if (director != nullptr)
        _copy = director->GetGameObject();
    return director;
}

void BattleStory::DestroyPlayable() {
    if (platform::GameObject* copy = _copy.Get())
        platform::GameObject::Destroy(copy);
    _copy = nullptr;
}

platform::Routine BattleStory::PlayToEnd(platform::WeakRef<platform::PlayableDirector> director) {
    if (director.Get() == nullptr)
        co_return;
    director->Play();
    // The director can be destroyed during a frame's wait, so the reference is read anew before
    // its state is asked.
    while (director.Get() != nullptr && director->state() == platform::PlayState::Playing)
        co_await platform::NextFrame{};
}

}  // namespace Orvex::Data
