/*
 * Clears the loaded flag before ReleaseData, so a nested Unload returns at once.
 */
#include "platform/engine/Asset.h"

namespace platform {

Asset::~Asset() = default;

void Asset::Unload() {
    if (!loaded_) {
        return;
    }
    loaded_ = false;
    ReleaseData();
}

}  // namespace platform
