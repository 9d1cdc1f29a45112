// Small helpers of the supporter detail's panels: the parts under a named child, the removal of a
// colour tag, and a handler whose table look-ups may throw (logged, the panel keeps what it showed).
#pragma once

#include <exception>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Supporters::DetailParts {

// The children of `parent` (or their components of type T), in order; a filled list stays.
template <class T>
void ChildrenOf(platform::GameObject* parent, std::vector<platform::WeakRef<T>>& into) {
    if (!parent || !into.empty())
        return;
    for (platform::Transform* child : parent->GetTransform()->Children()) {
        if constexpr (std::is_same_v<T, platform::GameObject>)
            into.emplace_back(child->GetGameObject());
        else if (T* part = child->GetGameObject()->template GetComponent<T>())
            into.emplace_back(part);
    }
}

// Removes every occurrence of `part` (a colour tag) from `text`.
inline void RemoveAll(std::string& text, const std::string& part) {
    if (part.empty())
        return;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

template <class F>
void Guarded(const char* where, F&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string(where) + ": " + e.what(), Flint::FlintLogType::UI);
    }
}

}  // namespace Orvex::Supporters::DetailParts
