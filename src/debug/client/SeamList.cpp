/*
 * Update ends the run at most once; the static printers need no instance.
 */
#include "debug/client/SeamList.h"

#include <string>
#include <utility>

#include "framework/SeamRegistry.h"
#include "platform/engine/ResourcePaths.h"
#include "ui/menu/MenuRegistration.h"

namespace Orvex::App {

// _finish is emptied before it is called, so a nested or later Update neither repeats it nor polls
// _due.
void SeamList::Update() {
    if (_finish && _due())
        std::exchange(_finish, nullptr)();
}

void SeamList::PrintAll(const Print& print) {
    for (const std::string& line : Flint::SeamRegistry::Lines())
        print(line);
}

// substr throws if a path is shorter than the prefix.
void SeamList::PrintMenus(const Print& print) {
    const std::string_view prefix = UI::MenuResourcePrefix;
    for (const std::string& path : platform::RegisteredResourcePaths(prefix))
        print("menu " + path.substr(prefix.size()));
}

}  // namespace Orvex::App
