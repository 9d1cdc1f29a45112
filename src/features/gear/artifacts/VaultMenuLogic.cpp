/*
 * Sets up the vault menu's tabs and pages and holds the rule for an artifact's upgrade red point.
 * OnAwake links the tabs to their pages; Init then follows the system unlock mask, initialises the
 * pages that exist, clears one stored red point and selects state 0. ShowRedPoint needs no menu
 * instance: it checks level and equipment once, then leaves a watch on the material count in the
 * caller's disposable.
 */
#include "features/gear/artifacts/VaultMenuLogic.h"

#include <utility>

#include "data/gear/ArtifactTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "features/gear/artifacts/AllArtifactMenu.h"
#include "features/gear/artifacts/ArtifactViews.h"
#include "ui/widgets/VaultPage.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/RedPointCondition.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Artifacts {
namespace {

using Data::UserData;

}  // namespace

VaultMenuLogic::VaultMenuLogic(const VaultMenuLogic& other)
    : UI::TabFunctionMenu(other), UI::VaultHost() {
    // The VaultHost base is default-constructed, not copied, and the unlock subscription is left
    // out, so a clone makes its own in Init.
    const platform::GameObject* source = other.GetGameObject();
    _allArtifact.CopyFrom(other._allArtifact, source);
    _artifact.CopyFrom(other._artifact, source);
    _godWord.CopyFrom(other._godWord, source);
    TabGodWord.CopyFrom(other.TabGodWord, source);
}

VaultMenuLogic::~VaultMenuLogic() = default;

AllArtifactMenu* VaultMenuLogic::AllArtifact() const {
    return _allArtifact.Get(GetGameObject());
}

void VaultMenuLogic::OnAwake() {
    UI::TabFunctionMenu::OnAwake();
    LinkTab(TabDescribe, nullptr, TabGroup);
    LinkTab(TabFunction, AllArtifact(), TabGroup);
    LinkTab(TabFunction2, _artifact.Get(GetGameObject()), TabGroup);
    LinkTab(TabFunction3, _godWord.Get(GetGameObject()), TabGroup);
}

void VaultMenuLogic::OnDestroy() {
    _systemUnlockSub.Dispose();
    UI::TabFunctionMenu::OnDestroy();
}

platform::Routine VaultMenuLogic::Init() {
    co_await UI::TabFunctionMenu::Init();
    UserData& user = UserData::Instance();
    // Running Init a second time replaces the subscription instead of leaving two that set the
    // same tab.
    _systemUnlockSub.Dispose();
    platform::WeakRef<VaultMenuLogic> self = this;
    _systemUnlockSub = user.SystemUnlock()->Subscribe([self](std::int64_t mask) {
        if (self && self->TabFunction2) {
            self->TabFunction2->GetGameObject()->SetActive(
                Config::SystemUnlockConfigTable::IsSystemUnlocked(
                    mask, Config::SystemUnlockType::SupporterArtifact));
        }
    });
    const platform::GameObject* root = GetGameObject();
    for (UI::VaultPage* page :
         {static_cast<UI::VaultPage*>(AllArtifact()), _artifact.Get(root), _godWord.Get(root)}) {
        if (page)
            page->Init();
    }
    // Opening the vault acknowledges this red point.
    const auto flag = user.RedPointSubjects().find(Data::RedPointCondition::Artifact_UpgradeTo10);
    // The lookup uses find so that a missing condition adds no entry, and a stored null is skipped
    // as well. The value is set to false before the update that is asked to handle this condition.
    if (flag != user.RedPointSubjects().end() && flag->second) {
        flag->second->SetValue(false);
        user.UpdateBClassRedpoint({Data::RedPointCondition::Artifact_UpgradeTo10});
    }
    SetState(0);
}

// Level, equipment and cap are read once per call; only the item count stays watched. A caller
// must therefore call again when one of the others changes, with the same `dis`, so that the
// earlier watch is ended.
void VaultMenuLogic::ShowRedPoint(const std::shared_ptr<Data::ArtifactData>& ad,
                                  platform::GameObject* redPoint, platform::rx::Disposable& dis) {
    if (!redPoint)
        return;
    if (!ad) {
        redPoint->SetActive(false);
        return;
    }
    dis.Dispose();
    const Config::OneArtifact* row = ArtifactViews::Row(ad->ID());
    const std::uint32_t level = ad->Level()->Value();
    const auto* next = row ? ArtifactViews::NextUpgrade(*row, level) : nullptr;
    // The order matters: a missing row also leaves `next` null, so the first test stops before
    // `*row` is dereferenced.
    if (!next || level >= ArtifactViews::MaxLevel(*row) || !ArtifactViews::IsEquipped(ad->ID()) ||
        level >= ArtifactViews::VaultCap()) {
        redPoint->SetActive(false);
        return;
    }
    const std::int64_t cost = next->cost();
    platform::WeakRef<platform::GameObject> point = redPoint;
    dis = UserData::Instance()
              .GetItemCountObservable(next->item())
              .TakeUntilDestroy(redPoint)
              .Subscribe([point, cost](std::int64_t count) {
                  // The cost itself is enough: at a cost of 20, a count of 19 hides the point and
                  // 20 shows it.
                  if (point)
                      point->SetActive(count >= cost);
              });
}

}  // namespace Orvex::Artifacts
