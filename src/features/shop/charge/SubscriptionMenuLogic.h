// SubscriptionMenuLogic ("SubscriptionMenu", Japanese edition): explains the store subscription of
// the month card and starts its order. Its long text comes with the resource and is rewritten for
// the Android store, with the player's query on the contact link.
#pragma once

#include <string>

#include "platform/ui/ChildRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::Charge {

class SubscriptionMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "SubscriptionMenu";
    // Settings: the contact page, and the two stores' subscription help pages.
    static inline std::string ContactUrl = "https://ulmarch.example/contact";
    static inline std::string IosHelpUrl = "https://ulmarch.example/help/ios-subscription";
    static inline std::string AndroidHelpUrl = "https://ulmarch.example/help/android-subscription";

    SubscriptionMenuLogic() = default;
    SubscriptionMenuLogic(const SubscriptionMenuLogic& other);
    PLATFORM_CLONABLE(SubscriptionMenuLogic)

    platform::ui::ChildRef<platform::GameObject> SubscribeButton;
    platform::ui::ChildRef<platform::GameObject> ClickMask;
    platform::ui::ChildRef<platform::ui::UiLabel> Content;
    platform::ui::ChildRef<platform::ui::UiLabel> btnText;

    void onStart() override;

    // "?user_id=…&user_name=…&server_id=…&model=…&os=…&game_ver=…": the name, the device model and
    // the operating system URL-escaped, so no text of the device can add fields or break the link.
    static std::string Query(std::uint32_t userId, const std::string& userName,
                             std::int32_t serverId, const std::string& model, const std::string& os,
                             const std::string& version);
    // The resource's text rewritten for the Android store, the query on the contact link.
    static std::string Rewrite(std::string text, const std::string& query);

    static void Register();
};

}  // namespace Orvex::Charge
