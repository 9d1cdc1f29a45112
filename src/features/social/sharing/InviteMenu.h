// InviteMenu ("InviteMenuJP"): the player's own invite code with a copy button, and the entry of
// another player's code, sent once to the account centre ("Invite/InviteMe"); an accepted code
// marks the player as rewarded. Opened by name only (the Japanese edition's player card).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiInputField;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::Message {
class CommonMsg;
}
namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::Sharing {

// POST "Invite/InviteMe" at the account centre with "code", "account" and "serverId", interactive
// and sent once: an accepted reply sets UserData.GotInviteReward, a refusal logs its Message; then
// the callback hears the reply.
void InviteMe(Net::OXRestClient& client, const std::string& code, std::int32_t serverId,
              std::function<void(const Message::CommonMsg&)> callback);

class InviteMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "InviteMenuJP";
    static constexpr std::int32_t CopiedText = 10932;
    static constexpr std::int32_t EmptyCodeText = 10933;
    static constexpr std::int32_t UsedText = 10935;

    InviteMenu() = default;
    InviteMenu(const InviteMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(InviteMenu)

    // Blanks (U+0020 only) off both ends.
    static std::string StripBlanks(const std::string& code);

    using MenuBase::Init;
    platform::Routine Init() override;
    void OnAwake() override;
    void CopyInviteCode();
    void ConfirmInviteCode();

    platform::WeakRef<platform::ui::UiInputField> _inviteInput;
    platform::WeakRef<platform::ui::UiLabel> _myInviteCode;
    platform::WeakRef<platform::GameObject> _btnCopy, _btnClose, _btnConfirm;
    // The signed-in game server (AppManager.ServerId when the menu opens).
    std::int32_t ServerId = 0;
};

}  // namespace Orvex::Sharing
