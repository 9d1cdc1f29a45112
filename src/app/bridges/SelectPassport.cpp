/*
 * Builds a menu of four buttons, each named by its index into the preset list, and turns a click
 * back into a preset by parsing the clicked button's name. The caller opens the menu, then sets
 * the callback through Init; a click hands over the chosen name before the menu closes.
 */
#include "app/bridges/SelectPassport.h"

#include <charconv>

#include "app/AppMenuHost.h"
#include "app/bridges/BridgeUi.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"

namespace Orvex::App {

void SelectPassport::Register() {
    AppMenuHost::Register(MenuName, [](platform::GameObject& menu, const BridgeUi::Font& font) {
        auto* logic = menu.AddComponent<SelectPassport>();
        // The click handlers hold the menu logic weakly, so a click that comes after it is gone
        // does nothing.
        platform::WeakRef<SelectPassport> owner(logic);
        // The menu's own presets: the local centre's test passports.
        logic->Passports = {"tester0", "tester1", "tester2", "tester3"};
        for (int i = 0; i < 4; ++i) {
            const std::string name = std::to_string(i);
            platform::ui::UiButton* button =
                BridgeUi::Button(menu, name.c_str(), logic->Passports[static_cast<std::size_t>(i)],
                                 font, 150.0f - 100.0f * static_cast<float>(i), {});
            platform::GameObject* object = button->GetGameObject();
            button->SetOnClick([owner, object] {
                if (auto* l = owner.Get())
                    l->OnBtnClick(object);
            });
            logic->Btns.push_back(object);
        }
    });
}

void SelectPassport::OnBtnClick(platform::GameObject* button) {
    if (button == nullptr)
        return;
    const std::string& name = button->Name();
    int index = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole name must be a number in range: "2" picks the third passport, while "2x" and "4"
    // are ignored.
    if (error != std::errc() || end != name.data() + name.size() || index < 0 ||
        index >= static_cast<int>(Passports.size()))
        return;
    if (_callback)
        _callback(Passports[static_cast<std::size_t>(index)]);
    BridgeUi::Close(GetGameObject());
}

}  // namespace Orvex::App
