/*
 * Shows the supporter artifacts the player holds, with a filter, a bag count, a way to the selling
 * menu and a detail menu for a clicked piece. Init() wires these parts and may run again on the
 * same menu, so it first drops the links of the earlier run. The list itself is the view's work:
 * this page passes it the filter choices and receives its box clicks. Callbacks that use the page
 * or the view hold them weakly.
 */
#include "features/gear/artifacts/AllSupporterArtifactMenu.h"

#include <utility>

#include "features/gear/artifacts/FilterableSupporterArtifactView.h"
#include "features/gear/artifacts/SellSupporterArtifactMenu.h"
#include "features/gear/artifacts/SupporterArtifactDetail.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterArtifactDataForUI.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/widgets/SorterAndFilter.h"

namespace Orvex::Artifacts {

// Only the template references are copied; the subscriptions and the filter link belong to one
// instance and are made by its own Init().
AllSupporterArtifactMenu::AllSupporterArtifactMenu(const AllSupporterArtifactMenu& other)
    : UI::VaultPage(other) {
    const platform::GameObject* source = other.GetGameObject();
    _filter.CopyFrom(other._filter, source);
    _view.CopyFrom(other._view, source);
    _bagContent.CopyFrom(other._bagContent, source);
    _btnSell.CopyFrom(other._btnSell, source);
}

// Repeats what OnDestroy() does, so the links also end for a menu destroyed without that call.
AllSupporterArtifactMenu::~AllSupporterArtifactMenu() {
    Unsubscribe();
}

void AllSupporterArtifactMenu::OnDestroy() {
    Unsubscribe();
    UI::VaultPage::OnDestroy();
}

void AllSupporterArtifactMenu::Unsubscribe() {
    _subscriptions.Clear();
    _filterLink.Reset();
}

FilterableSupporterArtifactView* AllSupporterArtifactMenu::View() const {
    return _view.Get(GetGameObject());
}

// The pieces held and the bag's size: 37 pieces give "37/" followed by kBagSize.
std::string AllSupporterArtifactMenu::BagText() {
    return std::to_string(Data::UserData::Instance().CachedSupporterArtifacts().size()) + "/" +
           std::to_string(kBagSize);
}

void AllSupporterArtifactMenu::ShowBag() {
    if (auto* label = _bagContent.Get(GetGameObject()))
        label->SetText(BagText());
}

void AllSupporterArtifactMenu::Init() {
    // Without this, a second Init() would leave two sets of subscriptions, each refreshing the
    // label.
    Unsubscribe();
    const platform::GameObject* root = GetGameObject();
    if (auto* sell = _btnSell.Get(root)) {
        sell->SetOnClick([] {
            // The menu group is looked up at the click, not at Init(), so the handler holds no
            // pointer that could go stale.
            if (auto* main = UI::MainMenuUIGroupManager::Instance())
                main->popMenu(SellSupporterArtifactMenu::MenuName);
            else
                Flint::FlintLog::LogError("AllSupporterArtifactMenu: no main menu group",
                                          Flint::FlintLogType::UI);
        });
    }
    platform::WeakRef<AllSupporterArtifactMenu> self = this;
    const auto& pieces = Data::UserData::Instance().SupporterArtifacts();
    const auto showBag = [self] {
        if (self)
            self->ShowBag();
    };
    // The events come from SupporterArtifacts() but the label counts CachedSupporterArtifacts(),
    // so the count is read one frame after the change instead of during it.
    _subscriptions.Add(
        pieces->ObserveAdd().DelayFrame(1).Subscribe([showBag](const auto&) { showBag(); }));
    _subscriptions.Add(
        pieces->ObserveRemove().DelayFrame(1).Subscribe([showBag](const auto&) { showBag(); }));
    // The subscriptions report later changes; this call writes the count for the moment of
    // opening.
    ShowBag();
    auto* view = View();
    if (view) {
        // The filter is linked only when there is a view to receive its choices, and the weak
        // reference turns a later choice into nothing once the view is gone.
        platform::WeakRef<FilterableSupporterArtifactView> target = view;
        _filterLink.Link(_filter.Get(root), [target](const auto& quality, const auto& element,
                                                     const auto& career, const auto& slot) {
            if (target)
                target->OnSetFilter(quality, element, career, slot);
        });
    }
    if (view) {
        view->Init([self](SupporterArtifactBoxTavern* box) {
            if (self)
                self->OnBoxClicked(box);
        });
    }
}

void AllSupporterArtifactMenu::OnBoxClicked(SupporterArtifactBoxTavern* box) {
    // A box that shows no piece has no wrapper, and so nothing to pass to the detail menu.
    if (!box || !box->Wrapper())
        return;
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (!main) {
        Flint::FlintLog::LogError("AllSupporterArtifactMenu: no main menu group",
                                  Flint::FlintLogType::UI);
        return;
    }
    main->popMenu<SupporterArtifactDetailMenu>(SupporterArtifactDetailMenu::MenuName, {}, true,
                                               {box->Wrapper()});
}

}  // namespace Orvex::Artifacts
