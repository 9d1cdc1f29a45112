#include "ui/popups/PopupSeams.h"

#include <string>

#include "framework/FlintLog.h"

namespace Orvex::UI {

PopupSeams& PopupSeams::Current() {
    static PopupSeams seams;
    return seams;
}

void PopupSeams::Reset() {
    Current() = PopupSeams{};
}

void PopupSeams::Skipped(std::string_view name) {
    Flint::FlintLog::Log(std::string("pop-up seam not installed: ") + std::string(name),
                         Flint::FlintLogType::UI);
}

}  // namespace Orvex::UI
