// The named operations of one component kind: what delayed calls (Invoke) and messages (SendMessage)
// reach by name, with no reflection. Each kind builds one static table that starts as a copy of its
// base's, so a look-up is one hash look-up whatever the depth of the kind.
//
//   const OperationTable* Operations() const override {
//       static const OperationTable table = OperationTable(Behaviour::Operations())
//           .Add("DestroyMe", &MyBehaviour::DestroyMe)        // void DestroyMe()
//           .Add("OnHit", &MyBehaviour::OnHit);               // void OnHit(int): argument from std::any
//       return &table;
//   }
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace platform {

class Component;

// An operation name with its hash worked out once: a message asks every component of every object
// on its way for the same name, and hashing it anew for each was most of the look-up.
struct OperationName {
    explicit OperationName(std::string_view text)
        : name(text), hash(std::hash<std::string_view>{}(text)) {}
    std::string_view name;
    std::size_t hash;
};

class OperationTable {
public:
    // Calls the operation on `target` with the message argument (empty when none was given).
    using Invoker = std::function<void(Component& target, const std::any& argument)>;

    explicit OperationTable(const OperationTable* base = nullptr) {
        if (base)
            operations_ = base->operations_;
    }

    // A member taking no argument.
    template <class T>
    OperationTable&& Add(std::string name, void (T::*member)()) && {
        Put(std::move(name), [member](Component& c, const std::any&) { (Self<T>(c).*member)(); });
        return std::move(*this);
    }
    template <class T>
    OperationTable&& Add(std::string name, void (T::*member)() const) && {
        Put(std::move(name), [member](Component& c, const std::any&) { (Self<T>(c).*member)(); });
        return std::move(*this);
    }

    // A member taking one argument: the message argument cast to A (std::bad_any_cast when it is
    // of another type; an empty argument gives A{}).
    template <class T, class A>
    OperationTable&& Add(std::string name, void (T::*member)(A)) && {
        Put(std::move(name),
            [member](Component& c, const std::any& arg) { Call<A>(Self<T>(c), member, arg); });
        return std::move(*this);
    }
    template <class T, class A>
    OperationTable&& Add(std::string name, void (T::*member)(A) const) && {
        Put(std::move(name),
            [member](Component& c, const std::any& arg) { Call<A>(Self<T>(c), member, arg); });
        return std::move(*this);
    }

    // Any callable taking (T&, const std::any&).
    OperationTable&& AddInvoker(std::string name, Invoker invoker) && {
        Put(std::move(name), std::move(invoker));
        return std::move(*this);
    }

    // This kind's operation of that name, else its base's; nullptr when none.
    const Invoker* Find(std::string_view name) const { return Find(OperationName(name)); }
    const Invoker* Find(const OperationName& name) const;

private:
    template <class T>
    static T& Self(Component& c) {
        return static_cast<T&>(c);
    }
    template <class A, class T, class Member>
    static void Call(T& self, Member member, const std::any& arg) {
        using Value = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<Value, std::any>) {
            (self.*member)(arg);
        } else if (!arg.has_value()) {
            (self.*member)(Value{});
        } else {
            (self.*member)(std::any_cast<const Value&>(arg));
        }
    }
    // The stored name keeps its hash, so a look-up by OperationName hashes nothing.
    struct Key {
        explicit Key(std::string text)
            : hash(std::hash<std::string_view>{}(text)), name(std::move(text)) {}
        std::size_t hash;
        std::string name;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const Key& key) const noexcept { return key.hash; }
        std::size_t operator()(const OperationName& name) const noexcept { return name.hash; }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const Key& a, const Key& b) const noexcept { return a.name == b.name; }
        bool operator()(const OperationName& a, const Key& b) const noexcept {
            return a.hash == b.hash && a.name == b.name;
        }
        bool operator()(const Key& a, const OperationName& b) const noexcept {
            return b.hash == a.hash && b.name == a.name;
        }
    };

    void Put(std::string name, Invoker invoker) {
        operations_.insert_or_assign(Key(std::move(name)), std::move(invoker));
    }

    // This kind's operations over its base's (an own one of the same name replaces the base's).
    std::unordered_map<Key, Invoker, KeyHash, KeyEqual> operations_;
};

}  // namespace platform
