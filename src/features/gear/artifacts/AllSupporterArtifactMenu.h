// AllSupporterArtifactMenu: the vault's page of every supporter artifact the player owns: the
// filterable list with its sorter, the bag counter "{0}/500" (shown only, nothing is refused past
// it), the sale button, and the detail of a touched cell.
#pragma once

#include <cstdint>
#include <string>

#include "ui/widgets/VaultPage.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/ChildRef.h"
#include "ui/widgets/SorterAndFilter.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::Artifacts {

class FilterableSupporterArtifactView;
class SupporterArtifactBoxTavern;

class AllSupporterArtifactMenu : public UI::VaultPage {
public:
    static constexpr std::size_t kBagSize = 500;

    AllSupporterArtifactMenu() = default;
    AllSupporterArtifactMenu(const AllSupporterArtifactMenu& other);
    PLATFORM_CLONABLE(AllSupporterArtifactMenu)
    // A page destroyed before it woke gets no OnDestroy: its subscriptions end here too.
    ~AllSupporterArtifactMenu() override;

    platform::ui::ChildRef<UI::SorterAndFilter> _filter;
    platform::ui::ChildRef<FilterableSupporterArtifactView> _view;
    platform::ui::ChildRef<platform::ui::UiLabel> _bagContent;
    platform::ui::ChildRef<platform::ui::UiButton> _btnSell;

    void Init() override;
    void OnBoxClicked(SupporterArtifactBoxTavern* box);
    // "{0}/500" with the number of pieces held.
    static std::string BagText();

    FilterableSupporterArtifactView* View() const;

    void OnDestroy() override;

private:
    void ShowBag();
    void Unsubscribe();

    platform::rx::CompositeDisposable _subscriptions;
    UI::SorterFilterLink _filterLink;
};

}  // namespace Orvex::Artifacts
