// Draws what the UI shows into an RGBA picture so that a person can look at a headless screen: every
// panel's draw calls in order (with the meshes laid among its widgets), each widget's geometry
// through the input camera, clipped (softly) by its panels, blended over a background. Pictures are
// sampled where they have pixels (atlases, textures, the dynamic fonts' glyphs); a sprite or texture
// known only by name is drawn in a colour derived from its name, and one whose picture has not
// loaded fills, at its depth, what its fill would cover, so a menu's background hides what lies
// under it as on a phone.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/RgbaImage.h"
#include "platform/ui/Color.h"

namespace platform {
class MeshFilter;
class Renderer;
}  // namespace platform

namespace platform::ui {

class UiCamera;
class UiDrawCall;
class UiPanel;
class UiWidget;

class UiSnapshot {
public:
    struct Options {
        int Width = 0;  // pixels; 0: the screen's
        int Height = 0;
        Color Background{0.08f, 0.09f, 0.11f, 1.0f};
        UiCamera* Camera = nullptr;  // the main camera when null
        bool World = true;           // draw the underlay first, when one is installed
    };

    // Brings the draw calls up to date, then draws. std::logic_error without a camera.
    static RgbaImage Render(const Options& options);
    // The same into `image`, whose buffer is reused (a window draws a frame 30 times a second).
    static void Render(const Options& options, RgbaImage& image);
    static RgbaImage Render() { return Render(Options{}); }
    // Encodes the picture as PNG and writes it atomically.
    static void WritePng(const std::string& path, const RgbaImage& image);

    // What lies under the UI in a frame: the world as its cameras see it. It draws every pixel of a
    // picture of the frame's size (the background where it shows no world; FillFrame) before the
    // UI is drawn over it, so that nothing fills the frame twice. Installed by the layer that knows
    // the world; none: the background alone.
    using Underlay = std::function<void(RgbaImage& frame, const Color& background)>;
    static void SetUnderlay(Underlay underlay);
    static bool HasUnderlay();
    // Fills every pixel of a picture with a colour, opaque.
    static void FillFrame(RgbaImage& frame, const Color& color);

    // Makes engine cameras' pictures (Camera::Render, saved render targets) this snapshot of the UI,
    // at the target's size over the camera's background colour; blank while no UI camera exists.
    static void InstallCameraPictureSource();

    // The colour drawn for a picture known only by its name.
    static Color ColorForName(std::string_view name);
    // The name of a sprite's, texture's or 2D sprite's picture; empty for other widgets.
    static std::string PictureName(const UiWidget& widget);
    // Whether the picture is a mask (by its picture's or its object's name): a veil that dims what
    // lies under it (drawn black at half alpha while only its name is known), never a cover.
    static bool IsVeil(const UiWidget& widget);

    // A clipping panel's region in screen pixels (y down), with its soft edges.
    struct Clip {
        float MinX, MinY, MaxX, MaxY;
        float SoftX, SoftY;
        const UiPanel* Panel = nullptr;  // the panel that clips
    };
    // One widget as Render draws it.
    struct Drawn {
        const UiWidget* Widget = nullptr;
        const UiDrawCall* DrawCall = nullptr;  // null: a picture that has not loaded, a blank label
        int PanelOrder = 0;                    // the panel's place among the drawn panels
        float Alpha = 1.0f;  // the final alpha of what holds the widget (its colour adds its own)
        const std::vector<Clip>* Clips = nullptr;  // of the panel and the clipping panels above it
    };
    // A mesh drawn among a panel's widgets (a board's covers built at run time): an active mesh
    // filter under the panel whose renderer is on, in the slot of a widget whose depth is the
    // renderer's sorting order (after the widgets of that depth).
    struct DrawnMesh {
        const MeshFilter* Filter = nullptr;
        const platform::Renderer* Drawer = nullptr;  // its renderer
        int PanelOrder = 0;
        float Alpha = 1.0f;  // the panel's
        const std::vector<Clip>* Clips = nullptr;
    };
    // Every widget Render draws, in its order: the enabled panels by depth, each panel's draw calls,
    // each call's widgets that are active, on a layer the camera shows and not faded out. With
    // `unloaded`, each panel's picture widgets that pass the same tests but have no geometry yet
    // (their picture has not loaded) come among them at their depth (DrawCall null), where they
    // would draw once loaded. With `blanks`, so do the labels that pass them and draw no glyph (an
    // empty text). Brings the draw calls up to date first.
    // `meshes`, when given, is called for each such mesh in its place among the widgets. The
    // visitors only read: the walk keeps the alphas it has worked out.
    static void ForEachDrawn(UiCamera& camera, bool unloaded,
                             const std::function<void(const Drawn&)>& visit, bool blanks = false,
                             const std::function<void(const DrawnMesh&)>& meshes = {});
    // Whether a drawn widget hides what lies under it: a picture with a name, whole and opaque, not
    // a mask's veil.
    static bool Covers(const Drawn& drawn);
};

}  // namespace platform::ui
