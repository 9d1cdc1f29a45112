/*
 * Turns status messages about one fighter into pooled icons in a sorted grid. Init sets the
 * fighter and the grid, Start subscribes, and ShowOrHide adds or removes an icon and then has
 * UpdateGroup rename and lay out the row. Each icon follows its own stack count and mask through
 * subscriptions that Show replaces.
 */
#include "battle/hud/UIShowStatusGroup.h"

#include <string>

#include "battle/actors/Person.h"
#include "framework/LocalPrefabCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

namespace Orvex::Data {
namespace {

// The icons' names are running indices: compared as numbers, so "10" follows "9".
bool ByIndex(const platform::Transform* a, const platform::Transform* b) {
    const std::string& x = a->GetGameObject()->Name();
    const std::string& y = b->GetGameObject()->Name();
    // A shorter number is the smaller one, as std::to_string writes no leading zeros; at equal
    // length text order is number order, so "9" < "10" < "12".
    if (x.size() != y.size())
        return x.size() < y.size();
    return x < y;
}

}  // namespace

// ---- UIShowStatus ----

UIShowStatus::~UIShowStatus() {
    _subs.Dispose();
}

void UIShowStatus::OnDestroy() {
    _subs.Dispose();
}

void UIShowStatus::Show(const ShowStatusData& data) {
    ShowData = data;
    HudLook::SetSkillIcon(m_Icon(), data.iconName);
    // Set both ways, because a pooled icon may come back with the label switched off by its last
    // status.
    if (platform::ui::UiLabel* count = m_stackCount())
        count->GetGameObject()->SetActive(data.stackCount != nullptr);
    if (platform::ui::UiSprite* mask = m_Mask())
        mask->GetGameObject()->SetActive(data.mask != nullptr);
    // Ends the previous status's subscriptions, which would otherwise go on writing to this icon.
    // Clear leaves the container usable, whereas a disposed one would drop whatever is added next.
    _subs.Clear();
    if (data.stackCount)
        _subs.Add(data.stackCount->Subscribe([this](std::int32_t n) { OnStackCountChange(n); }));
    if (data.mask)
        _subs.Add(data.mask->Subscribe([this](float fill) { OnMaskChange(fill); }));
}

void UIShowStatus::OnStackCountChange(std::int32_t count) {
    if (platform::ui::UiLabel* label = m_stackCount())
        label->SetText(std::to_string(count));
}

void UIShowStatus::OnMaskChange(float fill) {
    if (platform::ui::UiSprite* mask = m_Mask())
        mask->SetFillAmount(fill);
}

// ---- UIShowStatusGroup ----

UIShowStatusGroup::~UIShowStatusGroup() {
    _sub.Dispose();
}

void UIShowStatusGroup::OnDestroy() {
    _sub.Dispose();
}

void UIShowStatusGroup::Start() {
    _sub = platform::rx::MessageBroker::Default().Receive<MessageParamShowStatus>().Subscribe(
        [this](const MessageParamShowStatus& e) { ShowOrHide(e); });
}

void UIShowStatusGroup::Init(Person* player) {
    // Until this is set, ShowOrHide ignores every message, since a non-null owner cannot match an
    // empty reference.
    attachPlayer = player;
    _grid = GetGameObject()->GetComponentInChildren<platform::ui::UiGrid>(true);
    if (platform::ui::UiGrid* grid = _grid.Get()) {
        // Makes the grid order its children with ByIndex, and so by the names UpdateGroup gives.
        grid->SetSorting(platform::ui::UiGrid::Sorting::Custom);
        grid->OnCustomSort = ByIndex;
    }
}

void UIShowStatusGroup::ShowOrHide(const MessageParamShowStatus& e) {
    if (e.owner == nullptr || e.owner != attachPlayer.Get() || e.data.Instance == nullptr)
        return;
    // isBuff picks pool and list when showing. Hiding does not read it: the buffs are searched
    // first, then the debuffs, by Instance alone.
    if (e.isShow) {
        Flint::LocalPrefabCache* pool = e.data.isBuff ? m_buffCaches() : m_debuffCaches();
        UIShowStatus* icon = pool != nullptr ? pool->Load<UIShowStatus>() : nullptr;
        if (icon == nullptr)
            return;
        (e.data.isBuff ? _showBuffs : _showDebuff).emplace_back(icon);
        icon->Show(e.data);
        if (platform::ui::UiGrid* grid = _grid.Get())
            grid->AddChild(icon->GetTransform());
    } else if (!Hide(_showBuffs, m_buffCaches(), e.data.Instance)) {
        Hide(_showDebuff, m_debuffCaches(), e.data.Instance);
    }
    UpdateGroup();
}

// Returns the first icon showing this instance to its pool and reports whether one was found, so
// the caller knows whether to try the other list. Entries whose icon has been destroyed are
// skipped.
bool UIShowStatusGroup::Hide(std::vector<platform::WeakRef<UIShowStatus>>& shown,
                             Flint::LocalPrefabCache* pool, const StatusBase* instance) {
    for (auto it = shown.begin(); it != shown.end(); ++it) {
        UIShowStatus* icon = it->Get();
        if (icon == nullptr || icon->ShowData.Instance != instance)
            continue;
        if (pool != nullptr)
            pool->Unload(icon->GetGameObject(), pool->GetTransform());
        // Erasing invalidates the iterator, so the loop has to end here.
        shown.erase(it);
        return true;
    }
    return false;
}

void UIShowStatusGroup::UpdateGroup() {
    // One counter runs through both lists and skips dead entries. Two buffs and a debuff are "0",
    // "1", "2"; once the first buff goes, the debuff becomes "1".
    int index = 0;
    for (auto* list : {&_showBuffs, &_showDebuff}) {
        for (auto& icon : *list) {
            if (icon)
                icon->GetGameObject()->SetName(std::to_string(index++));
        }
    }
    // Comes after the renaming because the sort reads the names, and a reused icon may still carry
    // an old one.
    if (platform::ui::UiGrid* grid = _grid.Get())
        grid->Reposition();
}

}  // namespace Orvex::Data
