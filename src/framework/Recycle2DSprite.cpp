/*
 * Keeps a shared count of uses per texture name for the widgets listed on each component. Awake
 * adds one use per widget picture, ChangeSprite moves a use when a picture is swapped, and
 * OnDestroy gives back whatever the widgets show at that moment. The actual release goes through
 * RecycleAtlas::Release with this class's own counts.
 */
#include "framework/Recycle2DSprite.h"

#include <exception>
#include <utility>

#include "framework/ChildRefList.h"
#include "framework/FlintLog.h"
#include "framework/RecycleAtlas.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/ui/Ui2DSprite.h"

namespace Flint {

using platform::ui::SpriteFrame;
using platform::ui::Ui2DSprite;

namespace {

// The pictures are taken by value, so the routine owns them across the wait, after the component
// itself is gone.
platform::Routine ReleaseNextFrame(std::vector<std::shared_ptr<SpriteFrame>> pictures) {
    co_await platform::NextFrame{};
    for (const auto& picture : pictures) {
        if (picture && picture->Texture)
            RecycleAtlas::Release(Recycle2DSprite::ReferenceCount, picture->Texture);
    }
}

}  // namespace

Recycle2DSprite::Recycle2DSprite(const Recycle2DSprite& other)
    : FlintBehaviour(other),
      sprites(ChildRefList<Ui2DSprite>::Copy(other.sprites, other.GetGameObject())) {}

void Recycle2DSprite::ChangeSprite(const SpriteFrame* previous, const SpriteFrame* current) {
    try {
        // Releasing first could take a count from 1 to 0 and unload the very texture that is about
        // to be shown again.
        if (previous && previous->Texture && current && current->Texture &&
            previous->Texture->Name == current->Texture->Name) {
            return;
        }
        if (previous && previous->Texture)
            RecycleAtlas::Release(ReferenceCount, previous->Texture);
        if (current && current->Texture)
            ++ReferenceCount[current->Texture->Name];
    } catch (const std::exception& e) {
        FlintLog::LogError(e);
    }
}

void Recycle2DSprite::SetSprites(const std::vector<Ui2DSprite*>& widgets) {
    sprites = ChildRefList<Ui2DSprite>::Of(widgets);
}

std::vector<Ui2DSprite*> Recycle2DSprite::Sprites() const {
    return ChildRefList<Ui2DSprite>::Live(sprites, GetGameObject());
}

void Recycle2DSprite::Awake() {
    _textures.clear();
    for (Ui2DSprite* widget : Sprites()) {
        if (widget->Sprite2D())
            _textures.push_back(widget->Sprite2D());
    }
    // Uses are counted per widget: two widgets with the same picture add 2.
    for (const auto& picture : _textures) {
        if (picture->Texture)
            ++ReferenceCount[picture->Texture->Name];
    }
    _inited = true;
}

void Recycle2DSprite::OnDestroy() {
    // Without a run of Awake nothing was counted, so nothing may be given back.
    if (!_inited)
        return;
    _inited = false;
    // What the widgets show now: swaps reported through ChangeSprite moved the counts with them.
    _textures.clear();
    for (Ui2DSprite* widget : Sprites()) {
        if (widget->Sprite2D())
            _textures.push_back(widget->Sprite2D());
    }
    platform::RoutineRunner::Main().StartCoroutine(ReleaseNextFrame(_textures));
}

}  // namespace Flint
