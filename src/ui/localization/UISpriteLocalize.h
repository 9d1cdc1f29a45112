// Swaps the picture of the 2D sprite on its object for the localized picture of the same name from
// the loaded sprite bundle, outside Simplified Chinese (whose pictures are the built-in ones).
#pragma once

#include "platform/engine/Behaviour.h"

namespace platform::ui {
class Ui2DSprite;
}

namespace Orvex::UI {

class UISpriteLocalize : public platform::Behaviour {
public:
    void Awake() override;
    void Start() override { Localize(); }
    void Localize();

private:
    platform::ui::Ui2DSprite* mSprite = nullptr;
};

}  // namespace Orvex::UI
