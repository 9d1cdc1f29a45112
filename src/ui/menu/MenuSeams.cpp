#include "ui/menu/MenuSeams.h"

#include <string>

#include "framework/FlintLog.h"

namespace Orvex::UI {

MenuSeams& MenuSeams::Current() {
    static MenuSeams seams;
    return seams;
}

void MenuSeams::Reset() {
    Current() = MenuSeams{};
}

void MenuSeams::Skipped(std::string_view name) {
    Flint::FlintLog::Log(std::string("menu seam not installed: ") + std::string(name),
                         Flint::FlintLogType::UI);
}

}  // namespace Orvex::UI
