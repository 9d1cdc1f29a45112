#include "framework/FlintNotification.h"

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/Component.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/OperationTable.h"

namespace Flint {

namespace {

// The class name without its namespaces, as the log names listener types.
std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const std::size_t templateStart = name.find('<');
    const std::size_t cut =
        name.rfind("::", templateStart == std::string::npos ? std::string::npos : templateStart);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

// "object name (TypeName)", the text form of a component.
std::string TextOf(const platform::Component& listener) {
    const platform::GameObject* go = listener.GetGameObject();
    return (go ? go->Name() : std::string()) + " (" + ShortTypeName(typeid(listener)) + ")";
}

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

FlintNotification& FlintNotification::Instance() {
    static FlintNotification* instance = new FlintNotification();  // lives for the whole run
    return *instance;
}

void FlintNotification::AddListener(platform::Component* listener, const EventKey& eventType) {
    lists[eventType].push_back(
        Listener{listener, platform::WeakRef<platform::Component>(listener)});
}

void FlintNotification::RemoveListener(platform::Component* listener, const EventKey& eventType) {
    auto it = lists.find(eventType);
    if (it == lists.end())
        return;
    auto& list = it->second;
    auto hit = std::find_if(list.begin(), list.end(),
                            [&](const Listener& l) { return l.identity == listener; });
    if (hit != list.end())
        list.erase(hit);
}

void FlintNotification::Post(platform::Component* sender, const EventKey& eventType,
                             std::string_view methodName, const std::any& arg) {
    auto it = lists.find(eventType);
    if (it == lists.end())
        return;
    const std::vector<Listener> walk = it->second;
    for (const Listener& entry : walk) {
        platform::Component* listener = entry.ref.Get();
        if (!listener) {
            // Drop the first occurrence of the same dead listener (matched by the id it was added with).
            auto& live = lists[eventType];
            auto dead = std::find_if(live.begin(), live.end(), [&](const Listener& l) {
                return l.identity == entry.identity && l.ref.InstanceId() == entry.ref.InstanceId();
            });
            if (dead != live.end())
                live.erase(dead);
            continue;
        }
        const platform::OperationTable* table = listener->Operations();
        const platform::OperationTable::Invoker* handler =
            table ? table->Find(methodName) : nullptr;
        if (!handler) {
            platform::EngineLog::Error("Method " + std::string(methodName) + " not found on " +
                                       ShortTypeName(typeid(*listener)));
            continue;
        }
        try {
            (*handler)(*listener, std::any(FlintEvent{sender, arg}));
        } catch (...) {
            // The error's message, ",l=", the listener, then the stack trace (none is kept in C++).
            platform::EngineLog::Error(MessageOf(std::current_exception()) +
                                       ",l=" + TextOf(*listener));
        }
    }
}

std::size_t FlintNotification::ListenerCount(const EventKey& eventType) const {
    auto it = lists.find(eventType);
    return it == lists.end() ? 0 : it->second.size();
}

}  // namespace Flint
