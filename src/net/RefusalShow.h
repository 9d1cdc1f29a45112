// Where a reply policy that ShowsRefusal shows the server's text of a refused reply: the executable
// installs the floating bar and, for a refusal the player must close before going on, a dialog, the
// text's markup escaped (it is server text); until then, and in tests that install nothing, a
// refusal shows nothing. Without a dialog installed a dialog's refusal goes to the bar.
#pragma once

#include <functional>
#include <string>

namespace Orvex::Net {

using RefusalShow = std::function<void(const std::string& serverText)>;

// Installs the show (an empty one removes it); the one it replaces comes back.
RefusalShow SetRefusalShow(RefusalShow show);
// Shows `serverText` through the installed show; an empty text shows nothing.
void ShowRefusal(const std::string& serverText);

// The dialog's show, installed and used as the bar's is.
RefusalShow SetRefusalDialog(RefusalShow show);
void ShowRefusalInDialog(const std::string& serverText);

}  // namespace Orvex::Net
