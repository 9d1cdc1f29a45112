// AccountMoveInMenu: the menu "AccountMoveInMenu" where the player types a move id and password; the
// account centre moves that character onto this account on the given server.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/FlintBehaviour.h"
#include "framework/IMenuBase.h"

namespace platform {
class GameObject;
namespace ui {
class UiInputField;
}
}  // namespace platform

namespace Orvex::App {

class AccountMoveInMenu : public Flint::FlintBehaviour, public Flint::IMenuBase {
public:
    static constexpr const char* MenuName = "AccountMoveInMenu";
    static constexpr int BadIdTextId = 10918;  // "ID输入不规范"

    static void Register();
    // A move id: a decimal unsigned 32-bit number, nothing else.
    static std::optional<std::uint32_t> ParseMoveId(const std::string& text);

    void Init();
    void Move();

    platform::GameObject* _btnCancel = nullptr;
    platform::GameObject* _btnConfirm = nullptr;
    platform::ui::UiInputField* _txtId = nullptr;
    platform::ui::UiInputField* _txtPassword = nullptr;
    std::int32_t ServerID = 0;
    std::function<void(std::uint32_t)> MoveInResult;
};

}  // namespace Orvex::App
