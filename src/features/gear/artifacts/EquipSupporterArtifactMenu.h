// EquipSupporterArtifactMenu: choosing the artifact one supporter wears in one slot. The view lists
// the pieces of that slot whose career is the supporter's or General: the current piece first, then
// wearable, worn, quality, level and kind, each descending. Choosing the current piece takes it off,
// a free piece is worn at once, and one that another supporter wears is moved after a question.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/gear/SupporterCareer.h"
#include "platform/engine/TaskCompletionSource.h"
#include "features/gear/artifacts/SupporterArtifactBoxTavern.h"
#include "ui/menu/MenuBase.h"
#include "ui/widgets/ReuseItemScrollView.h"

namespace platform::ui {
class UiButton;
}
namespace Orvex::Data {
class SupporterData;
}

namespace Orvex::Artifacts {

class EquipSupporterArtifactView : public UI::ReuseItemScrollView<ArtifactRef> {
public:
    using OnClick = std::function<void(SupporterArtifactBoxTavern*)>;

    EquipSupporterArtifactView() = default;
    EquipSupporterArtifactView(const EquipSupporterArtifactView& other)
        : UI::ReuseItemScrollView<ArtifactRef>(other) {}
    PLATFORM_CLONABLE(EquipSupporterArtifactView)

    // Builds the list for the supporter's slot; completes when it is built.
    platform::Task<void> Init(std::shared_ptr<Orvex::Data::SupporterData> sd, OnClick onClick,
                              std::uint32_t slot);
    // The listed wrappers, in order.
    std::vector<std::shared_ptr<Orvex::Data::SupporterArtifactDataForUI>> Listed() const;
    std::uint32_t Current() const { return _current; }

    Item* InstantiateItem() override;
    void InitItem(Item* item, const Data& data) override;

private:
    std::map<std::uint32_t, bool> _quality;
    std::map<Config::SupporterCareer, bool> _profession;
    std::shared_ptr<Orvex::Data::SupporterData> _sd;
    OnClick _onClick;
    std::uint32_t _current = 0;
};

class EquipSupporterArtifactMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "EquipSupporterArtifactMenu";
    static constexpr std::int32_t kBuildRoute = 102;
    static constexpr std::int32_t kMoveQuestionTextId = 10733;

    EquipSupporterArtifactMenu() = default;
    EquipSupporterArtifactMenu(const EquipSupporterArtifactMenu& other);
    PLATFORM_CLONABLE(EquipSupporterArtifactMenu)

    platform::ui::ChildRef<EquipSupporterArtifactView> _view;
    platform::ui::ChildRef<platform::ui::UiButton> _btnReturn;
    platform::ui::ChildRef<platform::ui::UiButton> _btnBuild;

    using UI::MenuBase::Init;
    // Runs on without the caller waiting.
    void Init(std::shared_ptr<Data::SupporterData> supporter, std::uint32_t slot);
    void OnClick(SupporterArtifactBoxTavern* cell);
    void ExchangeArtifact(SupporterArtifactBoxTavern* cell);
    // Completes when the last Init's list is built.
    platform::Task<void> Built() const;

private:
    platform::Routine Setup(std::shared_ptr<Data::SupporterData> supporter, std::uint32_t slot);
    platform::Routine AskToMove(std::uint32_t wearer, std::uint32_t piece);
    void Send(std::uint32_t piece);

    std::shared_ptr<Data::SupporterData> _supporter;
    std::uint32_t _slot = 0;
    std::shared_ptr<platform::TaskCompletionSource<void>> _built;
};

}  // namespace Orvex::Artifacts
