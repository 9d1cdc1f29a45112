// FreeDiamondMenu: the free-diamond offers menu: the left button opens the offerwall's offer wall,
// the right one is the hook of a second offer provider, which does nothing in this edition.
#pragma once

#include <string>

#include "framework/FlintBehaviour.h"
#include "framework/IMenuBase.h"

namespace platform {
class GameObject;
namespace ui {
class UiLabel;
}
}  // namespace platform

namespace Orvex::App {

class FreeDiamondMenu : public Flint::FlintBehaviour, public Flint::IMenuBase {
public:
    static constexpr const char* MenuName = "FreeDiamondMenu";

    static void Register();
    static void ShowCAOfferWall() {}
    static const std::string& APIKEY();
    // SHA-1 of the text's ASCII bytes (others as "?"), 40 lower-case hexadecimal digits.
    static std::string SHA1_Hash(const std::string& text);

    // Wires the buttons.
    void OnAwake();

    platform::ui::UiLabel* btnLeftText = nullptr;
    platform::ui::UiLabel* btnRightText = nullptr;
    platform::GameObject* btnLeft = nullptr;
    platform::GameObject* btnRight = nullptr;
    platform::GameObject* btnClose = nullptr;
};

}  // namespace Orvex::App
