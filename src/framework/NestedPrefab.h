// NestedPrefab: holds the object templates an authored object is made of; no code reads them.
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"

namespace Flint {

class NestedPrefab : public platform::Behaviour {
public:
    std::vector<platform::WeakRef<platform::GameObject>> UsedPrefabs;  // authored templates
};

}  // namespace Flint
