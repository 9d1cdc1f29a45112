// The starter of timeline test scenes: once created, it waits a frame, makes sure the shared timeline
// dialogue menu exists, then activates its director's object and plays the timeline.
#pragma once

#include <memory>
#include <string_view>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class PlayableDirector;
}

namespace Orvex::Debug {

class TestForTimelineScene final : public Flint::FlintBehaviour {
public:
    platform::WeakRef<platform::PlayableDirector> Director;  // set in the scene

    // A test scene: an inactive director holding the timeline at `timelinePath` and the starter;
    // null (logged once) when the timeline cannot be read.
    static TestForTimelineScene* BuildScene(std::string_view timelinePath);

protected:
    void Awake() override;

private:
    platform::Routine OnAwake();
};

}  // namespace Orvex::Debug
