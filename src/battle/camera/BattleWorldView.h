// The world under the UI in every picture of a frame: the live battle through its camera (the
// follow, shake, floor moves and intro animations all show), else the scene's main camera (the
// town, story scenes). Maps are drawn from their volumes; the fighters as bodies of their kind and
// side on their disc shadows, with hit flashes and deaths; projectiles and effects where they are;
// the camera's screen effects over it. Nothing is drawn unless a picture is taken, and drawing only
// reads the battle.
#pragma once

namespace platform {
class Camera;
class WorldRenderer;
}  // namespace platform

namespace Orvex::Data {

class BattleWorldView {
public:
    // Puts the drawing under the UI snapshot (and so the window's frames).
    static void Install();
    // The camera the world is drawn through now: the battle's while one runs, else the main
    // world camera; null when there is none.
    static platform::Camera* ViewCamera();
    // Draws the world as `camera` sees it with a renderer that Begin has started.
    static void Draw(platform::WorldRenderer& renderer, platform::Camera& camera);
};

}  // namespace Orvex::Data
