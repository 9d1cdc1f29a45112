// Internal to the timeline clip sources: the base of the clip kinds that take an info object, and
// small helpers they share.
#pragma once

#include <memory>
#include <type_traits>
#include <string>

#include "features/progression/guide/timeline/TimelineScene.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KindRegistry.h"
#include "platform/engine/PlayableBehaviour.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/TimelineAsset.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Guide {

// The info object named by the clip's "_input", resolved through the director's reference table
// when the graph is built (OnGraphStart comes first of all moments).
template <class Info>
class InfoClip : public platform::PlayableBehaviour {
public:
    platform::WeakRef<Info> Input;

    void OnGraphStart(const platform::FrameData& info) override {
        Input = Resolve(info);
        if (Input)
            GraphStart(info, *Input);
    }
    void OnBehaviourPlay(const platform::FrameData& info) override {
        if (Input)
            ClipStart(info, *Input);
    }
    void ProcessFrame(const platform::FrameData& info) override {
        if (Input)
            Frame(info, *Input);
    }
    void OnBehaviourPause(const platform::FrameData& info) override {
        if (Input)
            ClipStop(info, *Input);
    }
    void OnGraphStop(const platform::FrameData& info) override {
        if (Input)
            GraphStop(info, *Input);
    }

protected:
    virtual void GraphStart(const platform::FrameData&, Info&) {}
    virtual void ClipStart(const platform::FrameData&, Info&) {}
    virtual void Frame(const platform::FrameData&, Info&) {}
    virtual void ClipStop(const platform::FrameData&, Info&) {}
    virtual void GraphStop(const platform::FrameData&, Info&) {}

private:
    static Info* Resolve(const platform::FrameData& info) {
        if (info.director == nullptr || info.clip == nullptr)
            return nullptr;
        const auto input = info.clip->strings.find("_input");
        if (input == info.clip->strings.end())
            return nullptr;
        platform::EngineObject* ref = info.director->GetReferenceValue(input->second);
        if (auto* object = dynamic_cast<platform::GameObject*>(ref))
            return object->GetComponent<Info>();
        return dynamic_cast<Info*>(ref);
    }
};

// A clip setting of a kind without an info object: a number given as 0 or 1.
inline bool ClipFlag(const platform::FrameData& info, const char* key, bool fallback = false) {
    return info.clip != nullptr ? info.clip->Number(key, fallback ? 1 : 0) != 0 : fallback;
}

inline std::string ClipString(const platform::FrameData& info, const char* key) {
    if (info.clip == nullptr)
        return {};
    const auto it = info.clip->strings.find(key);
    return it == info.clip->strings.end() ? std::string() : it->second;
}

// Registers a clip kind by name; with an info object, the scene's load checks that "_input" names an
// object carrying it.
template <class Behaviour, class Info = void>
void RegisterClipKind(const char* kind) {
    platform::KindRegistry<platform::PlayableBehaviour>::Register(
        kind, [] { return std::make_unique<Behaviour>(); });
    if constexpr (std::is_void_v<Info>) {
        TimelineSceneKinds::RegisterClip(kind, nullptr);
    } else {
        TimelineSceneKinds::RegisterClip(kind, [](const platform::GameObject& object) {
            return object.GetComponent<Info>() != nullptr;
        });
    }
}

}  // namespace Orvex::Guide
