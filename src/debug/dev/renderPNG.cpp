#include "debug/dev/renderPNG.h"

#include "framework/FlintLog.h"
#include "platform/engine/Camera.h"
#include "platform/engine/RenderTexture.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"
#include "platform/io/SafeName.h"

namespace Orvex::Debug {

using Flint::FlintLog;

std::filesystem::path renderPNG::OurTempSquareImageLocation() const {
    return platform::Paths::PersistentDataPath() / (imageName + ".png");
}

bool renderPNG::renderTex() {
    if (!platform::SafeName::IsPlainName(imageName) ||
        !platform::SafeName::IsPlainName(imageName + ".png")) {
        FlintLog::LogWarning("renderPNG: the image name is not a plain file name; nothing written");
        return false;
    }
    platform::Camera* camera = virtuCamera.Get();
    if (camera == nullptr || imgX <= 0 || imgY <= 0) {
        FlintLog::LogWarning("renderPNG: no camera or no picture size; nothing written");
        return false;
    }
    auto target = platform::RenderTexture::Create(imgX, imgY, 24);
    camera->SetTargetTexture(target);
    camera->Render();
    camera->SetTargetTexture(nullptr);
    const auto path = OurTempSquareImageLocation();
    try {
        const auto png = target->EncodeToPNG();
        platform::Files::WriteAllBytes(path, png);
    } catch (const std::exception& e) {
        FlintLog::LogWarning(std::string("renderPNG: writing the picture failed: ") + e.what());
        return false;
    }
    FlintLog::Log("Saved image in this location " + path.string());
    return true;
}

}  // namespace Orvex::Debug
