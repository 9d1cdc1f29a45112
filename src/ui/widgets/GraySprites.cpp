/*
 * Greys sprites through a hook that overwrites their vertex colours each time their geometry is
 * filled. Enabling installs the hook and disabling removes it, and both mark the sprites as
 * changed so that the new state reaches geometry already built.
 */
#include "ui/widgets/GraySprites.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiBasicSprite.h"
#include "platform/ui/UiGeometry.h"

namespace Orvex::UI {

void GraySprites::setGray(platform::ui::UiWidget&, int bufferOffset,
                          platform::ui::UiGeometry& geometry) const {
    // Colours before the offset are left alone: with six entries and an offset of 2, entries 2 to
    // 5 change. A negative offset counts as 0.
    for (std::size_t i = static_cast<std::size_t>(bufferOffset < 0 ? 0 : bufferOffset);
         i < geometry.Cols.size(); ++i)
        geometry.Cols[i] = grayFlag;
}

void GraySprites::OnEnable() {
    for (auto* sprite :
         GetGameObject()->GetComponentsInChildren<platform::ui::UiBasicSprite>(true)) {
        platform::WeakRef<GraySprites> self = this;
        sprite->OnPostFill = [self](platform::ui::UiWidget& w, int offset,
                                    platform::ui::UiGeometry& geometry) {
            if (self)
                self->setGray(w, offset, geometry);
        };
        sprite->MarkAsChanged();
    }
}

void GraySprites::OnDisable() {
    for (auto* sprite :
         GetGameObject()->GetComponentsInChildren<platform::ui::UiBasicSprite>(true)) {
        sprite->OnPostFill = nullptr;
        sprite->MarkAsChanged();
    }
}

}  // namespace Orvex::UI
