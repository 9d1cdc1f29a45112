#include "features/shop/draw/DrawResources.h"

#include <exception>
#include <optional>
#include <utility>

#include "features/supporters/SupporterAnchor.h"
#include "features/supporters/SupporterResources.h"
#include "framework/AtlasManager.h"
#include "framework/FlintLog.h"
#include "framework/ReactiveResourceLoader.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/UiSprite.h"

namespace Orvex::Draw::DrawResources {
namespace {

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

platform::rx::Disposable LoadModel(const platform::Component* owner, const std::string& name,
                                   std::function<void(std::shared_ptr<platform::Prefab>)> loaded,
                                   std::function<void()> failed) {
    const std::optional<std::string> path =
        Supporters::ResourcePath(ModelFolder, name, "", "draw model");
    if (!path) {
        if (failed)
            failed();
        return {};
    }
    return Flint::ReactiveResourceLoader::LoadResObservable<platform::Prefab>(owner, *path)
        .Subscribe(
            [loaded = std::move(loaded)](const std::shared_ptr<platform::Prefab>& prefab) {
                if (prefab && loaded)
                    loaded(prefab);
            },
            [failed](std::exception_ptr error) {
                Flint::FlintLog::LogError("draw model: " + platform::EngineLog::Describe(error),
                                          Flint::FlintLogType::UI);
                if (failed)
                    failed();
            });
}

platform::GameObject* PlaceModel(const platform::Prefab& model, platform::GameObject* holder) {
    platform::GameObject* copy = model.Instantiate(holder);
    if (!copy)
        return nullptr;
    if (auto* anchor = copy->GetComponent<Supporters::SupporterAnchor>())
        anchor->UseDetailCenterAnchor();
    return copy;
}

void SetSupporterIcon(platform::ui::UiSprite* sprite, const std::string& name) {
    SetIcon(sprite, name, "supporter icon",
            [&](const Flint::AtlasManager& a) { a.SetSpriteBySupporterName(name, sprite); });
}

void SetArtifactIcon(platform::ui::UiSprite* sprite, const std::string& name) {
    SetIcon(sprite, name, "supporter artifact icon",
            [&](const Flint::AtlasManager& a) { a.SetSpriteBySupporterArtifactName(name, sprite); });
}

void SetItemIcon(platform::ui::UiSprite* sprite, std::uint32_t itemId, const std::string& name) {
    SetIcon(sprite, name, "item icon",
            [&](const Flint::AtlasManager& a) { a.SetSpriteByItemId(itemId, sprite); });
}

}  // namespace Orvex::Draw::DrawResources
