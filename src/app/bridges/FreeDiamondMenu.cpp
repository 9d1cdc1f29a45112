/*
 * Builds the offers menu from labels and turns three of them into buttons. The registered builder
 * fills the fields first and then calls OnAwake, which wires whatever objects it finds there. The
 * left and right actions need no menu instance, while closing goes through a weak reference to it.
 */
#include "app/bridges/FreeDiamondMenu.h"

#include "app/AppMenuHost.h"
#include "app/bridges/BridgeSettings.h"
#include "app/bridges/BridgeUi.h"
#include "app/bridges/OfferwallPlacement.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Hashes.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"

namespace Orvex::App {

void FreeDiamondMenu::Register() {
    AppMenuHost::Register(MenuName, [](platform::GameObject& menu, const BridgeUi::Font& font) {
        auto* logic = menu.AddComponent<FreeDiamondMenu>();
        logic->btnLeftText = BridgeUi::Label(menu, "BtnLeft", font, 0);
        logic->btnLeftText->SetText("Offerwall");
        logic->btnLeft = logic->btnLeftText->GetGameObject();
        logic->btnRightText = BridgeUi::Label(menu, "BtnRight", font, -100);
        logic->btnRightText->SetText("CA");
        logic->btnRight = logic->btnRightText->GetGameObject();
        logic->btnClose = BridgeUi::Label(menu, "BtnClose", font, 300)->GetGameObject();
        // Called by hand after the fields are filled: OnAwake skips null objects, so an earlier
        // call would leave the buttons without actions.
        logic->OnAwake();
    });
}

const std::string& FreeDiamondMenu::APIKEY() {
    return BridgeSettings::CaAndroidApiKey;
}

std::string FreeDiamondMenu::SHA1_Hash(const std::string& text) {
    // Each character outside ASCII counts as one "?" per UTF-16 unit, as an ASCII encoder writes it.
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ascii.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        // The lead byte gives the length of the UTF-8 sequence: 0xE9 means 3 bytes and one "?",
        // 0xF0 means 4 bytes and two, for a surrogate pair. A stray continuation byte counts as
        // one "?" of length 1, so the loop always moves on.
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        ascii.append(length == 4 ? 2 : 1, '?');
        i += length;
    }
    const auto digest = platform::Hashes::Sha1(std::string_view(ascii));
    return platform::Hashes::ToHex(platform::ByteView(digest.data(), digest.size()));
}

void FreeDiamondMenu::OnAwake() {
    // Shared by every instance of the menu.
    static const std::function<void()> left = [] {
        // Looked up at the click, so a placement created after the menu is still found; with none
        // the click does nothing.
        if (auto* placement = OfferwallPlacement::Instance())
            placement->ShowOfferWall();
    };
    static const std::function<void()> right = [] { ShowCAOfferWall(); };
    platform::WeakRef<FreeDiamondMenu> self(this);
    auto wire = [](platform::GameObject* o, std::function<void()> click) {
        if (o != nullptr)
            o->GetOrAddComponent<platform::ui::UiButton>()->SetOnClick(std::move(click));
    };
    wire(btnClose, [self] {
        if (auto* me = self.Get())
            BridgeUi::Close(me->GetGameObject());
    });
    wire(btnLeft, left);
    wire(btnRight, right);
}

}  // namespace Orvex::App
