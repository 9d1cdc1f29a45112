/*
 * Shows or hides a marker by what the manager reports for a list of conditions. Start completes
 * the list, Register subscribes to it, and Unregister drops the subscription and hides the marker.
 * Enabling and disabling the object call these two, and _registered keeps repeated calls from
 * subscribing again. Code that changes the conditions unregisters first and registers afterwards,
 * because Register(false) returns at once on a registered helper.
 */
#include "ui/widgets/RedPointHelper.h"

#include <algorithm>
#include <set>

#include "data/gear/SupportArtifactTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/widgets/RedPointManager.h"

namespace Orvex::UI {
namespace {

using RedPoint = Data::RedPointCondition;

// Keeps the first occurrence of each condition and the order of the rest: A, B, A becomes A, B.
// The set is captured by reference, so it survives any copying of the predicate by erase_if.
void DropRepeats(std::vector<RedPoint>& list) {
    std::set<RedPoint> seen;
    std::erase_if(list, [&seen](RedPoint c) { return !seen.insert(c).second; });
}

// Per-entry conditions are numbered from a base: key 7 gives base + 7.
RedPoint Offset(Data::RedPointCondition base, std::uint32_t id) {
    return static_cast<RedPoint>(static_cast<std::int32_t>(base) + static_cast<std::int32_t>(id));
}

}  // namespace

RedPointHelper* RedPointHelper::AddMarker(platform::GameObject& button, std::vector<RedPoint> list,
                                          float x, float y) {
    // The helper sits on the holder and the marker is its child, so hiding the marker leaves the
    // helper's own object active and still listening.
    platform::GameObject* holder = platform::ui::UiTools::AddChild(&button, "RedPoint");
    holder->GetTransform()->SetLocalPosition({x, y, 0});
    auto* marker = platform::ui::UiTools::AddWidget<platform::ui::UiSprite>(holder, "Marker");
    marker->SetSpriteName("red_point");
    marker->SetDimensions(20, 20);
    // Above the button's own picture and caption.
    marker->SetDepth(marker->Depth() + 10);
    // Hidden until the manager's first answer.
    marker->GetGameObject()->SetActive(false);
    auto* helper = holder->AddComponent<RedPointHelper>();
    helper->conditions = std::move(list);
    helper->sprite = marker->GetGameObject();
    return helper;
}

bool RedPointHelper::HasRedPoint() const {
    return sprite && sprite->ActiveSelf();
}

void RedPointHelper::ShowMarker(bool show) {
    if (sprite)
        sprite->SetActive(show);
}

void RedPointHelper::Start() {
    // A helper that was given no sprite takes its first child as the marker.
    if (!sprite && GetTransform()->ChildCount() > 0)
        sprite = GetTransform()->GetChild(0)->GetGameObject();
    if (_newSupporterArtifact) {
        // Without the table no conditions are added, and the helper goes on with those it has.
        if (const auto table = Config::SupportArtifactTable::Instance())
            for (const auto& entry : table->Contents())
                conditions.push_back(Offset(RedPoint::Supporter_Artifact_NewBase, entry.key()));
        DropRepeats(conditions);
    }
    if (_equipSupporterArtifact) {
        for (int c :
             {14401, 14404, 14407, 14410, 14402, 14405, 14408, 14411, 14403, 14406, 14409, 14412})
            conditions.push_back(static_cast<RedPoint>(c));
        DropRepeats(conditions);
    }
    if (_heroTask) {
        if (const auto table = Config::HeroGrowthConfigTable::Instance())
            for (const auto& entry : table->Contents())
                conditions.push_back(Offset(RedPoint::HeroTaskRewardBase, entry.key()));
    }
    DropRepeats(conditions);
    // OnEnable may already have registered the list as it was before the additions above. Dropping
    // that registration first is what lets Register(false) subscribe to the full list.
    if (_registered)
        Unregister();
    Register(false);
}

void RedPointHelper::Register(bool force) {
    // A forced call skips the flag and renews the subscription even when one is already held.
    if (!force) {
        if (_registered)
            return;
        _registered = true;
    }
    // The old subscription goes first, so an earlier list can no longer drive the marker.
    _dis.Dispose();
    RedPointManager* manager = RedPointManager::Instance();
    if (!manager)
        return;
    if (conditions.empty()) {
        ShowMarker(false);
        return;
    }
    platform::WeakRef<RedPointHelper> self = this;
    _dis = manager->Register(conditions).Subscribe([self](bool allClear) {
        // While Condition returns false the report is ignored and the marker stays as it is.
        if (!self || !self->sprite || (self->Condition && !self->Condition()))
            return;
        // The manager reports true when nothing is pending, hence the negation.
        self->ShowMarker(!allClear);
    });
}

void RedPointHelper::Unregister() {
    ShowMarker(false);
    _dis.Dispose();
    _registered = false;
}

void RedPointHelper::CopyCondition(std::vector<RedPoint> list) {
    // Hides the marker as well, so the old list's state does not linger until the new list is
    // answered.
    Unregister();
    conditions = std::move(list);
    Register(false);
}

void RedPointHelper::Copy(RedPointHelper& target) {
    Unregister();
    conditions = target.conditions;
    _newSupporterArtifact = target._newSupporterArtifact;
    if (target.sprite) {
        // The own marker is destroyed before the target's is cloned, so that the helper does not
        // end up with two. If the target has no marker, the present one is kept.
        if (sprite)
            platform::GameObject::Destroy(sprite.Get());
        platform::GameObject* clone =
            platform::GameObject::Instantiate(target.sprite.Get(), GetGameObject());
        // The clone is given the target marker's local placement, so it sits relative to this
        // object as the original does to its own parent.
        clone->GetTransform()->SetLocalPosition(target.sprite->GetTransform()->LocalPosition());
        clone->GetTransform()->SetLocalScale(target.sprite->GetTransform()->LocalScale());
        clone->GetTransform()->SetLocalRotation(target.sprite->GetTransform()->LocalRotation());
        sprite = clone;
    }
    Register(false);
}

void RedPointHelper::OnEnable() {
    Register(false);
}

void RedPointHelper::OnDisable() {
    Unregister();
}

void RedPointHelper::OnDestroy() {
    // Only the subscription is released; unlike Unregister, this does not touch the marker during
    // teardown.
    _dis.Dispose();
}

}  // namespace Orvex::UI
