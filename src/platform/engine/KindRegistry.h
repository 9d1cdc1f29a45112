// Factories of script kinds by the names assets give them (state behaviours, timeline clips).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

template <class Base>
class KindRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    static void Register(std::string kind, Factory factory) {
        Kinds()[std::move(kind)] = std::move(factory);
    }
    // A new instance of the kind, nullptr when none is registered.
    static std::unique_ptr<Base> Create(std::string_view kind) {
        const auto it = Kinds().find(kind);
        return it == Kinds().end() ? nullptr : it->second();
    }

private:
    static std::map<std::string, Factory, std::less<>>& Kinds() {
        static std::map<std::string, Factory, std::less<>> kinds;
        return kinds;
    }
};

}  // namespace platform
