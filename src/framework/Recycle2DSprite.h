// Recycle2DSprite: counts the uses of the textures of single-picture widgets (backgrounds, portraits)
// listed on it, so that a picture's texture leaves memory once no screen shows it. Code that swaps a
// picture reports the swap through ChangeSprite. Counts are kept by texture name and never go below 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class Ui2DSprite;
struct SpriteFrame;
}  // namespace platform::ui

namespace Flint {

class Recycle2DSprite : public FlintBehaviour {
public:
    // Texture name -> uses, shared by every Recycle2DSprite for the whole run.
    static inline std::unordered_map<std::string, std::int32_t> ReferenceCount;

    Recycle2DSprite() = default;
    // The copy counts the copy's widgets; it is not ready until its own creation.
    Recycle2DSprite(const Recycle2DSprite& other);
    PLATFORM_CLONABLE(Recycle2DSprite)

    // Moves one use from the previous picture's texture to the current one's (either may be absent);
    // nothing when both show the same texture. Errors are logged, never thrown.
    static void ChangeSprite(const platform::ui::SpriteFrame* previous,
                             const platform::ui::SpriteFrame* current);

    // The configured picture widgets (`sprites`); set before creation.
    void SetSprites(const std::vector<platform::ui::Ui2DSprite*>& sprites);
    std::vector<platform::ui::Ui2DSprite*> Sprites() const;
    bool Inited() const { return _inited; }

    void Awake() override;
    // Releases one frame later, from a routine of the shared runner that outlives the component.
    void OnDestroy() override;

private:
    std::vector<platform::ui::ChildRef<platform::ui::Ui2DSprite>> sprites;  // configured widgets
    std::vector<std::shared_ptr<platform::ui::SpriteFrame>> _textures;      // the pictures counted
    bool _inited = false;                                                   // counted at creation
};

}  // namespace Flint
