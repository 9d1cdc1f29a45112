#include "ui/widgets/ReadablePrint.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRoot.h"

namespace Orvex::UI {
namespace {

// The label's scale against the widget tree's root: what one of its points is on the design screen.
float ScaleOnScreen(const platform::GameObject& go) {
    float scale = 1.0f;
    for (const platform::Transform* t = go.GetTransform(); t != nullptr; t = t->Parent()) {
        if (t->GetGameObject()->GetComponent<platform::ui::UiRoot>() != nullptr)
            break;
        scale *= std::abs(t->LocalScale().y);
    }
    return scale;
}

}  // namespace

ReadablePrint* ReadablePrint::On(platform::GameObject* root) {
    if (root == nullptr)
        return nullptr;
    if (auto* present = root->GetComponent<ReadablePrint>())
        return present;
    return root->AddComponent<ReadablePrint>();
}

float ReadablePrint::DrawnPoints(platform::ui::UiLabel& label) {
    // In the root's virtual pixels, the high image quality's render pixels: the low quality renders
    // fewer pixels stretched over the same display, and a line reads as tall there as at the high.
    return static_cast<float>(label.FinalFontSize()) * ScaleOnScreen(*label.GetGameObject());
}

bool ReadablePrint::Kept(const platform::ui::UiLabel& label) const {
    const platform::Transform* parent = label.GetGameObject()->GetTransform()->Parent();
    const platform::Transform* self = GetGameObject()->GetTransform();
    // A card built scaled holds its parts under its "Body", a line-up slot's card its supporter's
    // under "Unlocked" (hidden while the slot is locked), the captions of an owned one's numbers
    // under "Employed".
    const auto group = [](const platform::Transform* t) {
        const std::string& name = t->GetGameObject()->Name();
        return name == "Body" || name == "Unlocked" || name == "Employed";
    };
    const platform::Transform* at = parent;
    for (int depth = 0; at != nullptr && at != self && depth < 2; ++depth) {
        if (!group(at))
            return false;
        at = at->Parent();
    }
    if (at != self)
        return false;
    // A kept number keeps its caption ("LevelCaption" beside "Level"): a number alone says nothing.
    const std::string& name = label.GetGameObject()->Name();
    return std::any_of(_keep.begin(), _keep.end(), [&name](const std::string& kept) {
        return name == kept || name == kept + "Caption";
    });
}

void ReadablePrint::Apply() {
    std::erase_if(_hidden, [](const platform::WeakRef<platform::ui::UiLabel>& ref) {
        platform::ui::UiLabel* label = ref.Get();
        if (label == nullptr || label->GetGameObject()->ActiveSelf())
            return true;
        if (label->Text().empty() || DrawnPoints(*label) < kMinPoints)
            return false;
        label->GetGameObject()->SetActive(true);
        return true;
    });
    for (auto* label : GetGameObject()->GetComponentsInChildren<platform::ui::UiLabel>()) {
        if (label->Text().empty() || DrawnPoints(*label) >= kMinPoints)
            continue;
        const int given = _given.try_emplace(label, label->FontSize()).first->second;
        const float scale = ScaleOnScreen(*label->GetGameObject());
        const int readable =
            std::max(given, static_cast<int>(std::ceil(kMinPoints / scale - 0.001f)));
        if (Kept(*label)) {
            label->SetFontSize(readable);
            // The line grows to its text rather than shrinking back under the size it needs.
            label->SetOverflowMethod(platform::ui::UiLabel::Overflow::ResizeFreely);
            continue;
        }
        label->GetGameObject()->SetActive(false);
        _hidden.emplace_back(label);
    }
}

}  // namespace Orvex::UI
