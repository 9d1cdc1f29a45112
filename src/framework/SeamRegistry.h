// SeamRegistry: every hook slot that a lower layer declares for a higher one to install, by name,
// with the area meant to install it and a probe that says whether it is installed now. A slot
// registers beside its definition, once, at static initialisation: ORVEX_SEAM_SLOTS lists the fields
// of a seam table (and fails to compile when a field is left out), ORVEX_SEAM_SLOT one hook.
//
//   ORVEX_SEAM_SLOTS(MenuSeams, MenuSeams::Current(),
//                    ("guide", GuideManagerExists, HideGuideMask),
//                    ("hub", ShowButtonBarLayout));
//   ORVEX_SEAM_SLOT("RaidBox.GuildPromoted", "guild", static_cast<bool>(RaidBox::GuildPromoted));
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Flint {

class SeamRegistry {
public:
    struct Slot {
        std::string Name;                 // "<table>.<field>", unique
        std::string Owner;                // the area meant to install it ("guide", "battle/hud")
        std::function<bool()> Installed;  // whether a call reaches an implementation now
    };

    // Adds a slot; a name already registered throws std::logic_error.
    static void Add(std::string name, std::string owner, std::function<bool()> installed);
    // Removes the slot of that name (tests); false when there is none.
    static bool Remove(std::string_view name);
    static const Slot* Find(std::string_view name);
    // Every slot, sorted by name.
    static std::vector<const Slot*> Slots();
    // One line per slot, sorted by name: "<name> installed|stand-in <owner>".
    static std::vector<std::string> Lines();

    // Registers at static initialisation (the macros' statics).
    static bool AddStatic(std::string name, std::string owner, std::function<bool()> installed) {
        Add(std::move(name), std::move(owner), std::move(installed));
        return true;
    }
};

// Whether fields of `listed` bytes in all make up a table of `size` bytes: a field left out (a
// function or a pointer) leaves a gap of a pointer or more; padding after a smaller one, less.
constexpr bool SeamFieldsCover(std::size_t size, std::size_t listed) {
    return listed <= size && size - listed < sizeof(void*);
}

// Whether `object`'s class overrides the virtual `method` of T: its final overrider is not the one
// a plain T calls. T must be default-constructible. Uses g++'s bound member function extension.
template <class T, class R, class... A>
bool SeamOverridden(T& object, R (T::*method)(A...)) {
    using Function = R (*)(T*, A...);
    static T plain;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    return (Function)(object.*method) != (Function)(plain.*method);
#pragma GCC diagnostic pop
}

template <class T, class R, class... A>
bool SeamOverridden(T& object, R (T::*method)(A...) const) {
    using Function = R (*)(const T*, A...);
    static const T plain;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    return (Function)(object.*method) != (Function)(plain.*method);
#pragma GCC diagnostic pop
}

}  // namespace Flint

#define ORVEX_SEAM_CONCAT2(a, b) a##b
#define ORVEX_SEAM_CONCAT(a, b) ORVEX_SEAM_CONCAT2(a, b)
#define ORVEX_SEAM_UNWRAP(...) __VA_ARGS__
#define ORVEX_SEAM_APPLY(macro, ...) macro(__VA_ARGS__)
#define ORVEX_SEAM_APPLY_IN(macro, ...) macro(__VA_ARGS__)
#define ORVEX_SEAM_PARENS ()

// ORVEX_SEAM_EACH(m, context, a, b, ...) expands to m(context, a) m(context, b) ... (up to 256);
// ORVEX_SEAM_EACH_IN is the same, for use inside it.
#define ORVEX_SEAM_EXPAND(...) \
    ORVEX_SEAM_EXPAND3(ORVEX_SEAM_EXPAND3(ORVEX_SEAM_EXPAND3(ORVEX_SEAM_EXPAND3(__VA_ARGS__))))
#define ORVEX_SEAM_EXPAND3(...) \
    ORVEX_SEAM_EXPAND2(ORVEX_SEAM_EXPAND2(ORVEX_SEAM_EXPAND2(ORVEX_SEAM_EXPAND2(__VA_ARGS__))))
#define ORVEX_SEAM_EXPAND2(...) \
    ORVEX_SEAM_EXPAND1(ORVEX_SEAM_EXPAND1(ORVEX_SEAM_EXPAND1(ORVEX_SEAM_EXPAND1(__VA_ARGS__))))
#define ORVEX_SEAM_EXPAND1(...) __VA_ARGS__
#define ORVEX_SEAM_EACH(macro, context, ...) \
    __VA_OPT__(ORVEX_SEAM_EXPAND(ORVEX_SEAM_EACH_NEXT(macro, context, __VA_ARGS__)))
#define ORVEX_SEAM_EACH_NEXT(macro, context, first, ...) \
    macro(context, first)                                \
        __VA_OPT__(ORVEX_SEAM_EACH_AGAIN ORVEX_SEAM_PARENS(macro, context, __VA_ARGS__))
#define ORVEX_SEAM_EACH_AGAIN() ORVEX_SEAM_EACH_NEXT

#define ORVEX_SEAM_IN_EXPAND(...) \
    ORVEX_SEAM_IN_EXPAND3(        \
        ORVEX_SEAM_IN_EXPAND3(ORVEX_SEAM_IN_EXPAND3(ORVEX_SEAM_IN_EXPAND3(__VA_ARGS__))))
#define ORVEX_SEAM_IN_EXPAND3(...) \
    ORVEX_SEAM_IN_EXPAND2(         \
        ORVEX_SEAM_IN_EXPAND2(ORVEX_SEAM_IN_EXPAND2(ORVEX_SEAM_IN_EXPAND2(__VA_ARGS__))))
#define ORVEX_SEAM_IN_EXPAND2(...) \
    ORVEX_SEAM_IN_EXPAND1(         \
        ORVEX_SEAM_IN_EXPAND1(ORVEX_SEAM_IN_EXPAND1(ORVEX_SEAM_IN_EXPAND1(__VA_ARGS__))))
#define ORVEX_SEAM_IN_EXPAND1(...) __VA_ARGS__
#define ORVEX_SEAM_EACH_IN(macro, context, ...) \
    __VA_OPT__(ORVEX_SEAM_IN_EXPAND(ORVEX_SEAM_EACH_IN_NEXT(macro, context, __VA_ARGS__)))
#define ORVEX_SEAM_EACH_IN_NEXT(macro, context, first, ...) \
    macro(context, first)                                   \
        __VA_OPT__(ORVEX_SEAM_EACH_IN_AGAIN ORVEX_SEAM_PARENS(macro, context, __VA_ARGS__))
#define ORVEX_SEAM_EACH_IN_AGAIN() ORVEX_SEAM_EACH_IN_NEXT

// A table's group (owner, fields...) in the context (Table, table): the fields' sizes, and their
// registrations.
#define ORVEX_SEAM_GROUP_SIZE(context, group) \
    ORVEX_SEAM_APPLY(ORVEX_SEAM_GROUP_SIZE_, ORVEX_SEAM_UNWRAP context, ORVEX_SEAM_UNWRAP group)
#define ORVEX_SEAM_GROUP_SIZE_(prefix, Table, table, owner, ...) \
    ORVEX_SEAM_EACH_IN(ORVEX_SEAM_FIELD_SIZE, Table, __VA_ARGS__)
#define ORVEX_SEAM_FIELD_SIZE(Table, field) +sizeof(std::declval<Table&>().field)
#define ORVEX_SEAM_GROUP_ADD(context, group) \
    ORVEX_SEAM_APPLY(ORVEX_SEAM_GROUP_ADD_, ORVEX_SEAM_UNWRAP context, ORVEX_SEAM_UNWRAP group)
#define ORVEX_SEAM_GROUP_ADD_(prefix, Table, table, owner, ...) \
    ORVEX_SEAM_EACH_IN(ORVEX_SEAM_FIELD_ADD, (prefix, table, owner), __VA_ARGS__)
#define ORVEX_SEAM_FIELD_ADD(context, field) \
    ORVEX_SEAM_APPLY_IN(ORVEX_SEAM_FIELD_ADD_, ORVEX_SEAM_UNWRAP context, field)
#define ORVEX_SEAM_FIELD_ADD_(prefix, table, owner, field) \
    ::Flint::SeamRegistry::Add(prefix "." #field, owner,   \
                               [] { return static_cast<bool>(table.field); });

// Registers every field of the seam table `Table`, reached through the expression `table`, in
// groups (owner, field, field...) named "<prefix>.<field>"; a field is installed when it converts
// to true (a set function, a non-null pointer). The fields listed must make up the whole table,
// or the build fails.
#define ORVEX_SEAM_SLOTS_AS(prefix, Table, table, ...)                                          \
    static_assert(::Flint::SeamFieldsCover(                                                     \
                      sizeof(Table), 0 ORVEX_SEAM_EACH(ORVEX_SEAM_GROUP_SIZE,                   \
                                                       (prefix, Table, table), __VA_ARGS__)),   \
                  prefix ": every field must be listed");                                       \
    static const bool ORVEX_SEAM_CONCAT(orvexSeamTable_, __COUNTER__) = [] {                    \
        ORVEX_SEAM_EACH(ORVEX_SEAM_GROUP_ADD, (prefix, Table, table), __VA_ARGS__) return true; \
    }()
#define ORVEX_SEAM_SLOTS(Table, table, ...) ORVEX_SEAM_SLOTS_AS(#Table, Table, table, __VA_ARGS__)

// An interface's group (owner, fallback, methods...) in the context (Class, object).
#define ORVEX_SEAM_METHOD_GROUP(context, group) \
    ORVEX_SEAM_APPLY(ORVEX_SEAM_METHOD_GROUP_, ORVEX_SEAM_UNWRAP context, ORVEX_SEAM_UNWRAP group)
#define ORVEX_SEAM_METHOD_GROUP_(Class, object, owner, fallback, ...) \
    ORVEX_SEAM_EACH_IN(ORVEX_SEAM_METHOD_ADD, (Class, object, owner, fallback), __VA_ARGS__)
#define ORVEX_SEAM_METHOD_ADD(context, method) \
    ORVEX_SEAM_APPLY_IN(ORVEX_SEAM_METHOD_ADD_, ORVEX_SEAM_UNWRAP context, method)
#define ORVEX_SEAM_METHOD_ADD_(Class, object, owner, fallback, method)   \
    ::Flint::SeamRegistry::Add(#Class "." #method, owner, [] {           \
        return ::Flint::SeamOverridden<Class>(object, &Class::method) || \
               static_cast<bool>(fallback);                              \
    });

// Registers virtual member functions of the interface `Class` whose implementation is `object` (a
// plain Class answers with its stand-ins), in groups (owner, fallback, method, method...): a method
// is installed when the object overrides it, or when `fallback` is true: what the stand-in reaches
// instead (an installed delegate; true for an answer of Class's own, false for none).
#define ORVEX_SEAM_METHODS(Class, object, ...)                                              \
    static const bool ORVEX_SEAM_CONCAT(orvexSeamMethods_, __COUNTER__) = [] {              \
        ORVEX_SEAM_EACH(ORVEX_SEAM_METHOD_GROUP, (Class, object), __VA_ARGS__) return true; \
    }()

// Registers one hook slot `name` of `owner`, installed when the expression `installed` is true.
#define ORVEX_SEAM_SLOT(name, owner, installed)                        \
    static const bool ORVEX_SEAM_CONCAT(orvexSeamSlot_, __COUNTER__) = \
        ::Flint::SeamRegistry::AddStatic(name, owner, [] { return static_cast<bool>(installed); })
