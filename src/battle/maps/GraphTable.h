// Authoring data of a path graph: its serialized bytes and the extent it was baked for. The running
// game loads graphs from Map::RecastGraph; this keeps a bake's output beside its size.
#pragma once

#include <memory>

#include "platform/base/Vector3.h"

namespace platform {
class TextAsset;
}

namespace Orvex::Data {

struct GraphTable {
    std::shared_ptr<platform::TextAsset> Graph;
    platform::Vector3 Size;
};

}  // namespace Orvex::Data
