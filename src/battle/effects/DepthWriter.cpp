/*
 * Creates the depth camera's target texture once and publishes it again on each rendered frame.
 */
#include "battle/effects/DepthWriter.h"

#include "platform/engine/Camera.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Shader.h"

namespace Orvex::Data {

void DepthWriter::Create() {
    CustomImageEffect::Create();
    // Integer halves, so a width of 1921 gives 960; the screen size is read just this once.
    depthTexture = platform::RenderTexture::Create(platform::Screen::Width() / 2,
                                                   platform::Screen::Height() / 2, 16);
    if (!cam)
        cam = GetComponent<platform::Camera>();
    if (auto* camera = cam.Get())
        camera->SetTargetTexture(depthTexture);
}

void DepthWriter::UpdateMaterial() {
    platform::Shader::SetGlobalTexture(DepthTextureName, depthTexture);
}

}  // namespace Orvex::Data
