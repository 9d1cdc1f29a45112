// Draws what the UI shows into an RGBA picture so that a person can look at a headless screen: every
// panel's draw calls in order, each widget's geometry through the input camera, clipped (softly) by
// its panels, blended over a background. Pictures are sampled where they have pixels (atlases,
// textures, the dynamic fonts' glyphs); a sprite or texture known only by name is drawn in a colour
// derived from its name.
#pragma once

#include <string>
#include <string_view>

#include "platform/io/RgbaImage.h"
#include "platform/ui/Color.h"

namespace platform::ui {

class UiCamera;

class UiSnapshot {
public:
    struct Options {
        int Width = 0;  // pixels; 0: the screen's
        int Height = 0;
        Color Background{0.08f, 0.09f, 0.11f, 1.0f};
        UiCamera* Camera = nullptr;  // the main camera when null
    };

    // Brings the draw calls up to date, then draws. std::logic_error without a camera.
    static RgbaImage Render(const Options& options);
    static RgbaImage Render() { return Render(Options{}); }
    // Encodes the picture as PNG and writes it atomically.
    static void WritePng(const std::string& path, const RgbaImage& image);

    // Makes engine cameras' pictures (Camera::Render, saved render targets) this snapshot of the UI,
    // at the target's size over the camera's background colour; blank while no UI camera exists.
    static void InstallCameraPictureSource();

    // The colour drawn for a picture known only by its name.
    static Color ColorForName(std::string_view name);
};

}  // namespace platform::ui
