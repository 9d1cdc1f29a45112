/*
 * Keeps the bar's and the dialog's handlers in function-local statics, so each is constructed on
 * first use whatever the order of static initialization, and exposes both as seam slots.
 */
#include "net/RefusalShow.h"

#include <utility>

#include "framework/SeamRegistry.h"

namespace Orvex::Net {
namespace {

RefusalShow& Installed() {
    static RefusalShow show;
    return show;
}

RefusalShow& InstalledDialog() {
    static RefusalShow show;
    return show;
}

}  // namespace

ORVEX_SEAM_SLOT("RefusalShow.Show", "app", Installed());
ORVEX_SEAM_SLOT("RefusalShow.Dialog", "app", InstalledDialog());

RefusalShow SetRefusalShow(RefusalShow show) {
    return std::exchange(Installed(), std::move(show));
}

void ShowRefusal(const std::string& serverText) {
    if (!serverText.empty() && Installed())
        Installed()(serverText);
}

RefusalShow SetRefusalDialog(RefusalShow show) {
    return std::exchange(InstalledDialog(), std::move(show));
}

void ShowRefusalInDialog(const std::string& serverText) {
    if (serverText.empty())
        return;
    // The fallback is chosen on each call, so removing the dialog's handler sends later refusals
    // to the bar.
    if (InstalledDialog())
        InstalledDialog()(serverText);
    else
        ShowRefusal(serverText);
}

}  // namespace Orvex::Net
