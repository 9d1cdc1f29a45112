#include "ui/popups/PopupSeams.h"

namespace Orvex::UI {

PopupSeams& PopupSeams::Current() {
    static PopupSeams seams;
    return seams;
}

void PopupSeams::Reset() {
    Current() = PopupSeams{};
}

}  // namespace Orvex::UI
