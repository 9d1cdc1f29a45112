// RecycleResource: the placeholder of the recycling family; it counts nothing and, when destroyed,
// only lets one frame pass on the shared runner.
#pragma once

#include "framework/FlintBehaviour.h"

namespace Flint {

class RecycleResource : public FlintBehaviour {
public:
    RecycleResource() = default;
    RecycleResource(const RecycleResource& other) : FlintBehaviour(other) {}
    PLATFORM_CLONABLE(RecycleResource)

    void OnDestroy() override;
};

}  // namespace Flint
