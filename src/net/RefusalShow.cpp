#include "net/RefusalShow.h"

#include <utility>

#include "framework/SeamRegistry.h"

namespace Orvex::Net {
namespace {

RefusalShow& Installed() {
    static RefusalShow show;
    return show;
}

}  // namespace

ORVEX_SEAM_SLOT("RefusalShow.Show", "app", Installed());

RefusalShow SetRefusalShow(RefusalShow show) {
    return std::exchange(Installed(), std::move(show));
}

void ShowRefusal(const std::string& serverText) {
    if (!serverText.empty() && Installed())
        Installed()(serverText);
}

}  // namespace Orvex::Net
