#include "features/gear/supporters/SupporterDrawings.h"

#include <string>

#include "features/gear/supporters/SupporterAnchor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace Orvex::Supporters {

namespace {

constexpr int FirstId = 1001;
constexpr int LastId = 1008;

// The drawing itself sits on a child, so that an anchor moves it and not the holder's copy.
void FullDrawing(platform::GameObject& root) {
    auto* drawing = platform::GameObject::Create("Drawing", &root);
    auto* anchor = root.AddComponent<SupporterAnchor>();
    anchor->_ui2DSprite.Set(drawing->GetTransform());
}

void CardFigure(platform::GameObject& root) {
    platform::GameObject::Create("Drawing", &root);
}

}  // namespace

void RegisterSupporterDrawings() {
    for (int id = FirstId; id <= LastId; ++id) {
        const std::string path = "PrefabsForUI/support_" + std::to_string(id);
        if (platform::Resources::IsRegistered(path))
            continue;
        platform::Resources::RegisterPrefab(path, FullDrawing);
        platform::Resources::RegisterPrefab(path + "_Card", CardFigure);
    }
}

}  // namespace Orvex::Supporters
