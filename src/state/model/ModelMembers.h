// Member kinds of the player model and its element records: one member table per class (an X-macro
// of kind, type, name and initial value) gives the fields, their getters and replacing setters, the
// construction, the re-creation at logout and the visit by name that the fill from records uses.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/ReactiveProperty.h"

namespace Orvex::Data {

// Reactive members are shared objects: a setter replaces the object, so holders of the old one hear
// nothing further.
template <class T>
using Reactive = std::shared_ptr<platform::rx::ReactiveProperty<T>>;
template <class T>
using Collection = std::shared_ptr<platform::rx::ReactiveCollection<T>>;
template <class K, class V>
using Dictionary = std::shared_ptr<platform::rx::ReactiveDictionary<K, V>>;

template <class T>
Reactive<T> MakeReactive(T value = T{}) {
    return std::make_shared<platform::rx::ReactiveProperty<T>>(std::move(value));
}
template <class T>
Collection<T> MakeCollection() {
    return std::make_shared<platform::rx::ReactiveCollection<T>>();
}

// The first element of a collection of records whose key matches, else null.
template <class T, class Key>
std::shared_ptr<T> FindFirst(const Collection<std::shared_ptr<T>>& items, Key key) {
    for (const auto& item : *items) {
        if (item && key(*item))
            return item;
    }
    return nullptr;
}

// What a member table entry is:
// R  reactive property of T, re-created at its initial value by InitializeReactives;
// C  reactive collection of T, re-created empty;
// D  reactive dictionary (T is the Dictionary<K, V> type), re-created empty;
// N  record held by reference (T the record), re-created as a new empty record;
// L  plain container or list (T the container), re-created with its initial value;
// V  plain scalar value (getter by value), set at construction only and kept across a logout;
// P  reference without value (T the record), never created here;
// K  object or container made at construction only (T the storage), kept across a logout;
// F0 / F1  numbered family of reactive T numbered from 0 / 1, Init its size, re-created.
enum class MemberKind {
    Reactive,
    Collection,
    Dictionary,
    Record,
    List,
    Value,
    Reference,
    Kept,
    Family
};

namespace detail {

template <class T>
struct Element {
    using type = T;
};

// Names "<family><n>" of a family.
template <std::size_t N>
std::array<std::string, N> FamilyNames(std::string_view family, int first) {
    std::array<std::string, N> out;
    for (std::size_t i = 0; i < N; ++i)
        out[i] = std::string(family) + std::to_string(first + static_cast<int>(i));
    return out;
}

}  // namespace detail
}  // namespace Orvex::Data

// ---- Storage types per kind ----
#define ORVEX_M_STORE_R(T, Init) ::Orvex::Data::Reactive<T>
#define ORVEX_M_STORE_C(T, Init) ::Orvex::Data::Collection<T>
#define ORVEX_M_STORE_D(T, Init) T
#define ORVEX_M_STORE_N(T, Init) std::shared_ptr<T>
#define ORVEX_M_STORE_L(T, Init) T
#define ORVEX_M_STORE_V(T, Init) T
#define ORVEX_M_STORE_P(T, Init) std::shared_ptr<T>
#define ORVEX_M_STORE_K(T, Init) T
#define ORVEX_M_STORE_F0(T, Init) std::array<::Orvex::Data::Reactive<T>, Init>
#define ORVEX_M_STORE_F1(T, Init) std::array<::Orvex::Data::Reactive<T>, Init>

// ---- Field and accessors ----
#define ORVEX_M_FIELD(kind, T, Name, Init) ORVEX_M_STORE_##kind(T, Init) Name##_{};
#define ORVEX_M_ACCESS(kind, T, Name, Init) ORVEX_M_ACCESS_##kind(T, Name, Init)
#define ORVEX_M_ACCESS_PLAIN(T, Name, Store) \
    const Store& Name() const {              \
        return Name##_;                      \
    }                                        \
    Store& Name() {                          \
        return Name##_;                      \
    }                                        \
    void Set##Name(Store value) {            \
        Name##_ = std::move(value);          \
    }
#define ORVEX_M_ACCESS_R(T, Name, Init) ORVEX_M_ACCESS_PLAIN(T, Name, ::Orvex::Data::Reactive<T>)
#define ORVEX_M_ACCESS_C(T, Name, Init) ORVEX_M_ACCESS_PLAIN(T, Name, ::Orvex::Data::Collection<T>)
#define ORVEX_M_ACCESS_D(T, Name, Init) ORVEX_M_ACCESS_PLAIN(T, Name, T)
#define ORVEX_M_ACCESS_N(T, Name, Init) ORVEX_M_ACCESS_PLAIN(T, Name, std::shared_ptr<T>)
#define ORVEX_M_ACCESS_L(T, Name, Init) ORVEX_M_ACCESS_PLAIN(T, Name, T)
#define ORVEX_M_ACCESS_V(T, Name, Init) \
    T Name() const {                    \
        return Name##_;                 \
    }                                   \
    void Set##Name(T value) {           \
        Name##_ = std::move(value);     \
    }
#define ORVEX_M_ACCESS_P(T, Name, Init) ORVEX_M_ACCESS_PLAIN(T, Name, std::shared_ptr<T>)
#define ORVEX_M_ACCESS_K(T, Name, Init) ORVEX_M_ACCESS_PLAIN(T, Name, T)
#define ORVEX_M_ACCESS_F0(T, Name, Init) ORVEX_M_ACCESS_FAMILY(T, Name, 0, Init)
#define ORVEX_M_ACCESS_F1(T, Name, Init) ORVEX_M_ACCESS_FAMILY(T, Name, 1, Init)
// Numbered members: Name(n) is member Name<n>; a number outside the family is std::out_of_range.
#define ORVEX_M_ACCESS_FAMILY(T, Name, FirstNo, Size)                         \
    const ::Orvex::Data::Reactive<T>& Name(int n) const {                     \
        return Name##_.at(static_cast<std::size_t>(n - FirstNo));             \
    }                                                                         \
    void Set##Name(int n, ::Orvex::Data::Reactive<T> value) {                 \
        Name##_.at(static_cast<std::size_t>(n - FirstNo)) = std::move(value); \
    }                                                                         \
    static constexpr int Name##First = FirstNo;                               \
    static constexpr int Name##Count = Size;                                  \
    const std::array<::Orvex::Data::Reactive<T>, Size>& Name##All() const {   \
        return Name##_;                                                       \
    }

// ---- Construction (every kind) and re-creation (InitializeReactives kinds) ----
#define ORVEX_M_CREATE(kind, T, Name, Init) ORVEX_M_CREATE_##kind(T, Name, Init)
#define ORVEX_M_CREATE_R(T, Name, Init) Name##_ = ::Orvex::Data::MakeReactive<T>(T{Init});
#define ORVEX_M_CREATE_C(T, Name, Init) Name##_ = ::Orvex::Data::MakeCollection<T>();
#define ORVEX_M_CREATE_D(T, Name, Init) Name##_ = std::make_shared<typename T::element_type>();
#define ORVEX_M_CREATE_N(T, Name, Init) Name##_ = std::make_shared<T>();
#define ORVEX_M_CREATE_L(T, Name, Init) Name##_ = T{Init};
#define ORVEX_M_CREATE_V(T, Name, Init)
#define ORVEX_M_CREATE_P(T, Name, Init)
#define ORVEX_M_CREATE_K(T, Name, Init)
#define ORVEX_M_CREATE_F0(T, Name, Init) \
    for (auto& m : Name##_)              \
        m = ::Orvex::Data::MakeReactive<T>();
#define ORVEX_M_CREATE_F1(T, Name, Init) ORVEX_M_CREATE_F0(T, Name, Init)
// Values and construction-only objects take their initial value at construction.
#define ORVEX_M_INIT_ONCE(kind, T, Name, Init) ORVEX_M_INIT_ONCE_##kind(T, Name, Init)
#define ORVEX_M_INIT_ONCE_R(T, Name, Init)
#define ORVEX_M_INIT_ONCE_C(T, Name, Init)
#define ORVEX_M_INIT_ONCE_D(T, Name, Init)
#define ORVEX_M_INIT_ONCE_N(T, Name, Init)
#define ORVEX_M_INIT_ONCE_L(T, Name, Init)
#define ORVEX_M_INIT_ONCE_V(T, Name, Init) Name##_ = T{Init};
#define ORVEX_M_INIT_ONCE_P(T, Name, Init)
#define ORVEX_M_INIT_ONCE_K(T, Name, Init) Name##_ = T{Init};
#define ORVEX_M_INIT_ONCE_F0(T, Name, Init)
#define ORVEX_M_INIT_ONCE_F1(T, Name, Init)

// ---- Visit by name: visit(name, kind, storage&); a family visits each of its members ----
#define ORVEX_M_VISIT(kind, T, Name, Init) ORVEX_M_VISIT_##kind(T, Name, Init)
#define ORVEX_M_VISIT_AS(Name, K) \
    visit(std::string_view(#Name), ::Orvex::Data::MemberKind::K, self.Name##_);
#define ORVEX_M_VISIT_R(T, Name, Init) ORVEX_M_VISIT_AS(Name, Reactive)
#define ORVEX_M_VISIT_C(T, Name, Init) ORVEX_M_VISIT_AS(Name, Collection)
#define ORVEX_M_VISIT_D(T, Name, Init) ORVEX_M_VISIT_AS(Name, Dictionary)
#define ORVEX_M_VISIT_N(T, Name, Init) ORVEX_M_VISIT_AS(Name, Record)
#define ORVEX_M_VISIT_L(T, Name, Init) ORVEX_M_VISIT_AS(Name, List)
#define ORVEX_M_VISIT_V(T, Name, Init) ORVEX_M_VISIT_AS(Name, Value)
#define ORVEX_M_VISIT_P(T, Name, Init) ORVEX_M_VISIT_AS(Name, Reference)
#define ORVEX_M_VISIT_K(T, Name, Init) ORVEX_M_VISIT_AS(Name, Kept)
#define ORVEX_M_VISIT_F0(T, Name, Init) ORVEX_M_VISIT_FAMILY(Name, 0)
#define ORVEX_M_VISIT_F1(T, Name, Init) ORVEX_M_VISIT_FAMILY(Name, 1)
#define ORVEX_M_VISIT_FAMILY(Name, First)                                                          \
    {                                                                                              \
        constexpr std::size_t count =                                                              \
            std::tuple_size_v<std::remove_cvref_t<decltype(self.Name##_)>>;                        \
        static const std::array<std::string, count> names =                                        \
            ::Orvex::Data::detail::FamilyNames<count>(#Name, First);                               \
        for (std::size_t i = 0; i < count; ++i)                                                    \
            visit(std::string_view(names[i]), ::Orvex::Data::MemberKind::Family, self.Name##_[i]); \
    }

// The whole member surface of a class from its table: fields (private), accessors (public), and
// ForEachMember; CreateMembers (the re-created kinds) and InitMembersOnce (values and construction-only
// objects) are defined in the class's source with ORVEX_RECORD_MEMBERS_DEFINE, where the element
// types are complete.
#define ORVEX_RECORD_MEMBERS(TABLE)                                         \
public:                                                                     \
    TABLE(ORVEX_M_ACCESS)                                                   \
    /* Calls visit(name, kind, storage&) for each member in table order. */ \
    template <class Visit>                                                  \
    void ForEachMember(Visit&& visit) {                                     \
        auto& self = *this;                                                 \
        (void)self;                                                         \
        (void)visit;                                                        \
        TABLE(ORVEX_M_VISIT)                                                \
    }                                                                       \
    template <class Visit>                                                  \
    void ForEachMember(Visit&& visit) const {                               \
        const auto& self = *this;                                           \
        (void)self;                                                         \
        (void)visit;                                                        \
        TABLE(ORVEX_M_VISIT)                                                \
    }                                                                       \
                                                                            \
private:                                                                    \
    void CreateMembers();                                                   \
    void InitMembersOnce();                                                 \
    TABLE(ORVEX_M_FIELD)                                                    \
public:

#define ORVEX_RECORD_MEMBERS_DEFINE(Class, TABLE) \
    void Class::CreateMembers() {                 \
        TABLE(ORVEX_M_CREATE)                     \
    }                                             \
    void Class::InitMembersOnce() {               \
        TABLE(ORVEX_M_INIT_ONCE)                  \
    }
