// SelectPassport: a picker menu that hands one of four preset account names to its caller.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "framework/IMenuBase.h"

namespace platform {
class GameObject;
}

namespace Orvex::App {

class SelectPassport : public Flint::FlintBehaviour, public Flint::IMenuBase {
public:
    static constexpr const char* MenuName = "SelectPassport";

    static void Register();

    // Keeps the callback; the caller opens the menu first.
    void Init(std::function<void(const std::string&)> callback) { _callback = std::move(callback); }
    // A button named by an index hands that passport to the callback and closes the menu.
    void OnBtnClick(platform::GameObject* button);

    std::vector<platform::GameObject*> Btns;
    std::array<std::string, 4> Passports;

private:
    std::function<void(const std::string&)> _callback;
};

}  // namespace Orvex::App
