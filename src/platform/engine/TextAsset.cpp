/*
 * Creates text assets through their private constructor and frees content by swapping, since
 * clear() may keep the capacity.
 */
#include "platform/engine/TextAsset.h"

namespace platform {

std::shared_ptr<TextAsset> TextAsset::Create(std::string name, std::string content) {
    return std::shared_ptr<TextAsset>(new TextAsset(std::move(name), std::move(content)));
}

void TextAsset::ReleaseData() {
    std::string().swap(content_);
}

}  // namespace platform
