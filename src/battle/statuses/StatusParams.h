// The one reader of a status's positional parameters: each status class reads its entries by index
// and type through it before it changes anything, so a misshapen list is refused whole. A wrong,
// missing or non-finite entry throws StatusParamError, which admission turns into a refusal.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Orvex::Data {

class Person;

class StatusParamError : public std::invalid_argument {
public:
    // "parameter <index>: expected <expected>, found <found>".
    StatusParamError(std::size_t index, std::string_view expected, std::string_view found);
    // A rule of the class that the entries break (no index).
    explicit StatusParamError(const std::string& what) : std::invalid_argument(what) {}
};

class StatusParams {
public:
    explicit StatusParams(const std::vector<std::any>& param) : _param(param) {}

    float Float(std::size_t index) const;  // a finite float
    // A length in seconds: a finite float above 0 (a status must not end before it applies).
    float Duration(std::size_t index) const;
    std::int32_t Int(std::size_t index) const;
    std::uint32_t Id(std::size_t index) const;
    bool Bool(std::size_t index) const;
    Person* Actor(std::size_t index) const;  // a Person*, null allowed
    // A Person* of an actor that exists and is not going away.
    Person* LiveActor(std::size_t index) const;
    // An entry of exactly type T; `name` is how the error names T.
    template <class T>
    const T& Get(std::size_t index, std::string_view name) const {
        const std::any& entry = At(index, name);
        if (const T* value = std::any_cast<T>(&entry))
            return *value;
        throw StatusParamError(index, name, TypeName(entry));
    }
    std::size_t Count() const { return _param.size(); }
    // Whether entry `index` exists and holds exactly a T.
    template <class T>
    bool IsA(std::size_t index) const {
        return index < _param.size() && _param[index].type() == typeid(T);
    }

    // How an error names the type an entry holds.
    static std::string TypeName(const std::any& entry);
    // The readable name of a type ("Orvex::Data::Status400").
    static std::string ClassName(const std::type_info& type);

private:
    const std::any& At(std::size_t index, std::string_view expected) const;

    const std::vector<std::any>& _param;
};

}  // namespace Orvex::Data
