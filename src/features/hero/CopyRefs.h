// Copies of the hero widgets refer to their own parts: each reference to a part below the copied
// object is found again under the copy (see ChildRef::CopyFrom).
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/ChildRef.h"

namespace Orvex::Hero {

template <class T>
void CopyRef(const platform::GameObject* source, platform::ui::ChildRef<T>& to,
             const platform::ui::ChildRef<T>& from) {
    to.CopyFrom(from, source);
}

template <class T>
void CopyRef(const platform::GameObject* source, std::vector<platform::ui::ChildRef<T>>& to,
             const std::vector<platform::ui::ChildRef<T>>& from) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i)
        to[i].CopyFrom(from[i], source);
}

}  // namespace Orvex::Hero

// Inside CopyRefs(const Type& other): `name` of the copy refers below the copy.
#define ORVEX_HERO_COPY_REF(name) ::Orvex::Hero::CopyRef(other.GetGameObject(), name, other.name)

// PLATFORM_CLONABLE for a kind with part references: the copy runs its CopyRefs(source), which
// first calls its base kind's.
#define ORVEX_HERO_CLONABLE(Type)                                                     \
    ::platform::Component* CloneInto(::platform::GameObject& target) const override { \
        auto copy = std::make_unique<Type>(*this);                                    \
        copy->CopyRefs(*this);                                                        \
        return ::platform::Component::AttachClone(target, std::move(copy));           \
    }
