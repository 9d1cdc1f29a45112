// RecycleAtlas: counts the uses of atlas textures by the sprite widgets below its object, so that a
// texture leaves memory once no screen shows it. Menus and copies of "UI" objects carry one; code that
// swaps a widget's atlas reports the swap through ChangeAtlas.
//
// An atlas contributes its main ("_MainTex") and alpha ("_MainTex_A") textures when it draws with a
// material; counts are kept by texture name and never go below 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiAtlas;
class UiSprite;
struct UiImage;
}  // namespace platform::ui

namespace Flint {

class RecycleAtlas : public platform::Behaviour {
public:
    // Texture name -> uses, shared by every RecycleAtlas for the whole run.
    static inline std::unordered_map<std::string, std::int32_t> ReferenceCount;

    RecycleAtlas() = default;
    // The copy counts the copy's widgets; it is not ready until its own creation.
    RecycleAtlas(const RecycleAtlas& other);
    PLATFORM_CLONABLE(RecycleAtlas)

    // Moves one use of each texture from `previousAtlas` to `currentAtlas` (either may be absent); a
    // texture whose count reaches 0 is unloaded.
    static void ChangeAtlas(const platform::ui::UiAtlas* previousAtlas,
                            const platform::ui::UiAtlas* currentAtlas);

    // The widgets counted; set before creation (empty: every sprite widget below, inactive ones too).
    void SetSprites(const std::vector<platform::ui::UiSprite*>& sprites);
    std::vector<platform::ui::UiSprite*> Sprites() const;
    bool Inited() const { return _inited; }

    void Awake() override;
    void OnDestroy() override;

    // The atlas's textures that use counts track (none without a material).
    static std::vector<std::shared_ptr<platform::ui::UiImage>> TexturesOf(
        const platform::ui::UiAtlas* atlas);
    // One use less; at 0 the texture is unloaded (a count never goes below 0).
    static void Release(std::unordered_map<std::string, std::int32_t>& counts,
                        const std::shared_ptr<platform::ui::UiImage>& texture);

private:
    std::vector<platform::ui::ChildRef<platform::ui::UiSprite>> _sprites;  // the widgets counted
    bool _inited = false;                                                  // counted at creation
};

}  // namespace Flint
