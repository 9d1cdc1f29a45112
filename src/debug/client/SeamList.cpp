#include "debug/client/SeamList.h"

#include <string>
#include <utility>

#include "framework/SeamRegistry.h"

namespace Orvex::App {

void SeamList::Update() {
    if (_finish && _due())
        std::exchange(_finish, nullptr)();
}

void SeamList::PrintAll(const Print& print) {
    for (const std::string& line : Flint::SeamRegistry::Lines())
        print(line);
}

}  // namespace Orvex::App
