// The draw's AR view (DrawSeams::ArBridge) over the app's ARKitManager: the reveal and the main
// pool panel read its state and hand it the drawn supporter's model. This edition reports no AR
// support, so the panel never opens it and the view stays closed.
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::Draw::DrawArView {

// Adds the AR view manager below `parent` and installs the bridge over it; Uninstall takes the
// bridge out (the manager goes with its object).
void Install(platform::GameObject* parent);
void Uninstall();

}  // namespace Orvex::Draw::DrawArView
