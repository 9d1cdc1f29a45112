/*
 * Shows one change record as a line: Awake binds the labels and arrows by child name,
 * SetChangeDescription fills them, and HideSlowly fades the whole object.
 */
#include "ui/popups/PointChangeBox.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

namespace Orvex::UI {
namespace {

// A missing child leaves the reference empty, which is why later uses test it first.
template <class T>
void FindPart(platform::GameObject* root, platform::WeakRef<T>& part, const char* name) {
    if (platform::GameObject* go = root->Find(name))
        part = go->GetComponent<T>();
}

template <class T>
void Show(const platform::WeakRef<T>& part, bool shown) {
    if (part)
        part->GetGameObject()->SetActive(shown);
}

}  // namespace

void PointChangeBox::Awake() {
    platform::GameObject* root = GetGameObject();
    FindPart(root, ChangeLabel, "ChangeLabel");
    FindPart(root, NameLabel, "NameLabel");
    FindPart(root, AddArrow, "AddArrow");
    FindPart(root, MinusArrow, "MinusArrow");
}

void PointChangeBox::SetChangeDescription(const FloatingRewardHint::BattlePointChange* change) {
    if (!change) {
        GetGameObject()->SetActive(false);
        return;
    }
    // Kept as a copy, so the line does not depend on the caller's record afterwards.
    Change = *change;
    // Both arrows are set each time, in opposite states, so a refilled line cannot keep its
    // earlier arrow.
    Show(AddArrow, change->IsAdd);
    Show(MinusArrow, !change->IsAdd);
    if (ChangeLabel)
        ChangeLabel->SetText(change->Change);
    if (NameLabel)
        NameLabel->SetText(change->Name);
}

platform::Routine PointChangeBox::HideSlowly() {
    co_await platform::WaitForSeconds{1.2f};
    platform::ui::TweenAlpha::Begin(GetGameObject(), TweenDur, 0.0f);
}

}  // namespace Orvex::UI
