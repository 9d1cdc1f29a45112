// The scene-wide managers of the lower layers that start-up and the login step add by name: the
// stored preferences and the language switch at start-up, the remote images and the red-point
// service after login.
#pragma once

namespace Orvex::App {

class CoreManagers {
public:
    static void Install();
};

}  // namespace Orvex::App
