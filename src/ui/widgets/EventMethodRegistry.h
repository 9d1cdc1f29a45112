// EventMethodRegistry: the methods a typed event entry can call by name, per component type, with the
// descriptions of their parameters (what the mismatch message prints). One line per method:
//   ORVEX_EVENT_METHOD(SettingsMenu, OnMusicToggled);
#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"

namespace Orvex::UI {

struct EventParameterInfo {
    std::string type;    // the parameter's type name
    bool inOut = false;  // a reference the method may write through
};

struct EventMethod {
    std::vector<EventParameterInfo> parameters;
    // Calls the method with one argument per parameter (std::bad_any_cast on a mismatch).
    std::function<void(platform::Component& target, std::vector<std::any>& args)> invoke;
};

class EventMethodRegistry {
public:
    static void Register(std::type_index type, std::string name, EventMethod method);
    // The method of that name on the target's own type; nullptr when none.
    static const EventMethod* Find(const platform::Component& target, std::string_view name);

    template <class T, class... A>
    static bool Add(std::string name, void (T::*member)(A...)) {
        EventMethod method;
        (method.parameters.push_back(
             {typeid(std::remove_cvref_t<A>).name(),
              std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>}),
         ...);
        method.invoke = [member](platform::Component& target, std::vector<std::any>& args) {
            Call(static_cast<T&>(target), member, args, std::index_sequence_for<A...>{});
        };
        Register(typeid(T), std::move(name), std::move(method));
        return true;
    }

private:
    template <class T, class... A, std::size_t... I>
    static void Call(T& self, void (T::*member)(A...), std::vector<std::any>& args,
                     std::index_sequence<I...>) {
        (self.*member)(std::any_cast<std::remove_cvref_t<A>&>(args[I])...);
    }
};

}  // namespace Orvex::UI

#define ORVEX_EVENT_METHOD_CONCAT2(a, b) a##b
#define ORVEX_EVENT_METHOD_CONCAT(a, b) ORVEX_EVENT_METHOD_CONCAT2(a, b)
#define ORVEX_EVENT_METHOD(Type, Method)                                          \
    static const bool ORVEX_EVENT_METHOD_CONCAT(orvexEventMethod_, __COUNTER__) = \
        ::Orvex::UI::EventMethodRegistry::Add(#Method, &Type::Method)
