// ChildRefList: lists of cloning-safe references (ChildRef) that components keep of widgets and atlases
// at or below their object: made from pointers, read as the live targets, and copied for a clone.
#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/ChildRef.h"

namespace Flint {

template <class T>
class ChildRefList {
public:
    using Refs = std::vector<platform::ui::ChildRef<T>>;

    static Refs Of(const std::vector<T*>& targets) {
        Refs refs(targets.size());
        for (std::size_t i = 0; i < targets.size(); ++i)
            refs[i].Set(targets[i]);
        return refs;
    }
    // The targets that still exist; `owner` is the referring component's object.
    static std::vector<T*> Live(const Refs& refs, const platform::GameObject* owner) {
        std::vector<T*> live;
        for (const auto& ref : refs) {
            if (T* target = ref.Get(owner))
                live.push_back(target);
        }
        return live;
    }
    // The copy a clone keeps: targets below `sourceOwner` map to the clone's own parts.
    static Refs Copy(const Refs& refs, const platform::GameObject* sourceOwner) {
        Refs copy(refs.size());
        for (std::size_t i = 0; i < refs.size(); ++i)
            copy[i].CopyFrom(refs[i], sourceOwner);
        return copy;
    }
};

}  // namespace Flint
