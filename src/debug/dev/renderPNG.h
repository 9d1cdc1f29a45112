// The camera-to-picture exporter: renders `virtuCamera` once into an imgX x imgY target and writes it
// as "<data folder>/<imageName>.png". A name with a path in it is refused. Placed in test scenes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Camera;
}

namespace Orvex::Debug {

class renderPNG final : public platform::Behaviour {
public:
    std::int32_t imgX = 512;
    std::int32_t imgY = 512;
    platform::WeakRef<platform::Camera> virtuCamera;  // set in the scene
    std::string imageName = "myRenderTexture";

    // Renders and writes the picture; answers whether it was written (a refusal or failure logs
    // one line and writes nothing).
    bool renderTex();
    std::filesystem::path OurTempSquareImageLocation() const;
};

}  // namespace Orvex::Debug
