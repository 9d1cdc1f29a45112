/*
 * Fills the draw screens' model holders and icon sprites from resource names. LoadModel checks the
 * name, loads the prefab asynchronously and hands it to the caller's place callback, for which
 * PlaceModel can do the instantiating; a bad name or failed load empties the holder instead. The
 * three icon setters share SetIcon and differ only in the atlas lookup they pass in.
 */
#include "features/shop/draw/DrawResources.h"

#include <exception>
#include <optional>
#include <utility>

#include "features/gear/supporters/SupporterAnchor.h"
#include "framework/AtlasManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/ReactiveResourceLoader.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiSprite.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/SupporterResources.h"

namespace Orvex::Draw::DrawResources {
namespace {

// The path is built only to test the name, and its value is dropped. A rejected name blanks the
// sprite, so no earlier icon stays; without an atlas manager the name is set directly. viaManager
// runs before this returns, which is why the callers' lambdas may capture by reference.
template <class ViaManager>
void SetIcon(platform::ui::UiSprite* sprite, const std::string& name, const char* what,
             ViaManager&& viaManager) {
    if (!sprite)
        return;
    if (!Supporters::ResourcePath("", name, "", what)) {
        sprite->SetSpriteName("");
        return;
    }
    if (const auto* atlases = Flint::AtlasManager::Instance())
        viaManager(*atlases);
    else
        sprite->SetSpriteName(name);
}

}  // namespace

platform::rx::Disposable LoadModel(
    const platform::Component* owner, const std::string& name, platform::GameObject* holder,
    std::function<void(const platform::Prefab& model, platform::GameObject* holder)> place) {
    // Held weakly because the holder may be destroyed while the load is still running; the
    // callbacks then do nothing to it.
    platform::WeakRef<platform::GameObject> target = holder;
    const std::optional<std::string> path =
        Supporters::ResourcePath(ModelFolder, name, "", "draw model");
    if (!path) {
        EmptyHolder(holder);
        return {};
    }
    return Flint::ReactiveResourceLoader::LoadResObservable<platform::Prefab>(owner, *path)
        .Subscribe(
            [target, place = std::move(place)](const std::shared_ptr<platform::Prefab>& prefab) {
                // A successful load does not empty the holder, so replacing an earlier model is up
                // to place. A null prefab leaves the holder as it was.
                if (platform::GameObject* live = target.Get(); live && prefab && place)
                    place(*prefab, live);
            },
            [target](std::exception_ptr error) {
                Flint::FlintLog::LogError("draw model: " + platform::EngineLog::Describe(error),
                                          Flint::FlintLogType::UI);
                EmptyHolder(target.Get());
            });
}

// Returns null when no copy could be made. The anchor is optional: a model without one keeps the
// position it was instantiated with.
platform::GameObject* PlaceModel(const platform::Prefab& model, platform::GameObject* holder) {
    platform::GameObject* copy = model.Instantiate(holder);
    if (!copy)
        return nullptr;
    if (auto* anchor = copy->GetComponent<Supporters::SupporterAnchor>())
        anchor->UseDetailCenterAnchor();
    return copy;
}

// Accepts null, which the error path of LoadModel passes once the holder is gone.
void EmptyHolder(platform::GameObject* holder) {
    if (holder)
        Flint::FlintExtensions::DestroyAllChildren(holder->GetTransform());
}

void SetSupporterIcon(platform::ui::UiSprite* sprite, const std::string& name) {
    SetIcon(sprite, name, "supporter icon",
            [&](const Flint::AtlasManager& a) { a.SetSpriteBySupporterName(name, sprite); });
}

void SetArtifactIcon(platform::ui::UiSprite* sprite, const std::string& name) {
    SetIcon(sprite, name, "supporter artifact icon", [&](const Flint::AtlasManager& a) {
        a.SetSpriteBySupporterArtifactName(name, sprite);
    });
}

// With an atlas manager the id picks the sprite and the name only has to pass the check, so a
// rejected name blanks the icon even if the id is valid.
void SetItemIcon(platform::ui::UiSprite* sprite, std::uint32_t itemId, const std::string& name) {
    SetIcon(sprite, name, "item icon",
            [&](const Flint::AtlasManager& a) { a.SetSpriteByItemId(itemId, sprite); });
}

}  // namespace Orvex::Draw::DrawResources
