#include "platform/ui/SpriteFrame.h"

namespace platform::ui {

std::shared_ptr<SpriteFrame> SpriteFrame::WholeTexture(std::shared_ptr<UiImage> texture, std::string name) {
    auto frame = std::make_shared<SpriteFrame>();
    frame->Name = name.empty() && texture ? texture->Name : std::move(name);
    if (texture) {
        frame->Width = static_cast<float>(texture->Width);
        frame->Height = static_cast<float>(texture->Height);
    }
    frame->Pivot = {0.0f, 0.0f};
    frame->Texture = std::move(texture);
    return frame;
}

}  // namespace platform::ui
