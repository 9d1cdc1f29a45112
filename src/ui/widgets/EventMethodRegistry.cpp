/*
 * Maps a component type and method name to the method's description and invoker.
 */
#include "ui/widgets/EventMethodRegistry.h"

#include <map>
#include <utility>

namespace Orvex::UI {

namespace {
// Built on first use, because ORVEX_EVENT_METHOD registers during static initialization, whose
// order across source files is not fixed.
std::map<std::pair<std::type_index, std::string>, EventMethod, std::less<>>& Methods() {
    static std::map<std::pair<std::type_index, std::string>, EventMethod, std::less<>> methods;
    return methods;
}
}  // namespace

void EventMethodRegistry::Register(std::type_index type, std::string name, EventMethod method) {
    Methods()[{type, std::move(name)}] = std::move(method);
}

const EventMethod* EventMethodRegistry::Find(const platform::Component& target,
                                             std::string_view name) {
    // typeid gives the target's dynamic type, so methods registered for a base class are not
    // found.
    auto it = Methods().find(std::make_pair(std::type_index(typeid(target)), std::string(name)));
    return it == Methods().end() ? nullptr : &it->second;
}

}  // namespace Orvex::UI
