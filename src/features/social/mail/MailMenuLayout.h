// The mail menu's resource ("MailMenu"), built in code: the list with its cell template, the
// empty-box hint, the two one-key buttons, the return button and the detail panel.
#pragma once

namespace Orvex::Mail {

struct MailMenuLayout {
    // Registers the resource.
    static void Register();
};

}  // namespace Orvex::Mail
