/*
 * Reads typed entries from a status's parameter list and words the errors for bad ones. The typed
 * readers go through Get, which checks the index in At and demands the exact stored type; the
 * stricter readers build on the plain ones, Duration on Float and LiveActor on Actor. TypeName and
 * ClassName supply the wording for what was found.
 */
#include "battle/statuses/StatusParams.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "battle/actors/Person.h"
#include "platform/engine/EngineObject.h"

namespace Orvex::Data {

StatusParamError::StatusParamError(std::size_t index, std::string_view expected,
                                   std::string_view found)
    : std::invalid_argument("parameter " + std::to_string(index) + ": expected " +
                            std::string(expected) + ", found " + std::string(found)) {}

const std::any& StatusParams::At(std::size_t index, std::string_view expected) const {
    // Reading a float at index 1 of a one-entry list gives "parameter 1: expected float, found
    // nothing (1 given)".
    if (index >= _param.size())
        throw StatusParamError(index, expected,
                               "nothing (" + std::to_string(_param.size()) + " given)");
    return _param[index];
}

float StatusParams::Float(std::size_t index) const {
    // Nothing is converted: a double or an int here is refused, even 1 for 1.0.
    const float value = Get<float>(index, "float");
    if (!std::isfinite(value))
        throw StatusParamError(index, "a finite float", std::to_string(value));
    return value;
}

float StatusParams::Duration(std::size_t index) const {
    const float value = Float(index);
    // Float has already refused NaN and infinity; this test refuses zero and negatives.
    if (!(value > 0))
        throw StatusParamError(index, "a duration above 0 s", std::to_string(value));
    return value;
}

std::int32_t StatusParams::Int(std::size_t index) const {
    return Get<std::int32_t>(index, "int");
}

std::uint32_t StatusParams::Id(std::size_t index) const {
    return Get<std::uint32_t>(index, "uint");
}

bool StatusParams::Bool(std::size_t index) const {
    return Get<bool>(index, "bool");
}

Person* StatusParams::Actor(std::size_t index) const {
    // The entry must hold exactly Person*; a pointer to a derived class does not match.
    return Get<Person*>(index, "Person");
}

Person* StatusParams::LiveActor(std::size_t index) const {
    Person* actor = Actor(index);
    if (actor == nullptr)
        throw StatusParamError(index, "an actor", "none");
    if (!platform::EngineObject::IsAlive(actor) || actor->IsBeingDestroyed())
        throw StatusParamError(index, "an actor", "a destroyed actor");
    return actor;
}

std::string StatusParams::TypeName(const std::any& entry) {
    // Tested first because an empty any reports its type as void.
    if (!entry.has_value())
        return "an empty entry";
    const std::type_info& type = entry.type();
    if (type == typeid(float))
        return "float";
    if (type == typeid(double))
        return "double";
    if (type == typeid(std::int32_t))
        return "int";
    if (type == typeid(std::uint32_t))
        return "uint";
    if (type == typeid(bool))
        return "bool";
    return ClassName(type);
}

std::string StatusParams::ClassName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free; on failure the raw type name is
    // returned.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace Orvex::Data
