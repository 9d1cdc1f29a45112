// StreamingPngLoader: when it starts, loads a PNG shipped in the read-only streaming-assets folder and
// shows it on the 2D-sprite widget of its own object. Either the new picture is set or the widget keeps
// the one it had.
#pragma once

#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"

namespace Flint {

class StreamingPngLoader : public FlintBehaviour {
public:
    StreamingPngLoader() = default;
    StreamingPngLoader(const StreamingPngLoader& other)
        : FlintBehaviour(other), PngName(other.PngName) {}
    PLATFORM_CLONABLE(StreamingPngLoader)

    std::string PngName;  // the file inside the streaming-assets folder, set in the scene

    void Start() override;

private:
    platform::Routine Load();
};

}  // namespace Flint
