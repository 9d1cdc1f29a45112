// RaidApplyList: the raid menu's applications tab for the captain of a waiting room: the players
// who applied, latest first or by a chosen sort, each on a member card with its invite button, and
// the room's auto-add switch. It reloads whenever it becomes visible, on its refresh button and
// after a successful invitation; applicants' summaries are fetched once and cached in the room.
#pragma once

#include <array>
#include <memory>

#include "platform/engine/WeakRef.h"
#include "state/model/SortType.h"
#include "ui/widgets/ReuseItemScrollView.h"

namespace platform::ui {
class UiLabel;
}
namespace Orvex::Data {
class UserData;
}
namespace Orvex::UI {
class UITab;
}

namespace Orvex::Raid {

class RaidApplyList : public UI::ReuseItemScrollView<std::shared_ptr<Orvex::Data::UserData>> {
public:
    using Base = UI::ReuseItemScrollView<std::shared_ptr<Orvex::Data::UserData>>;
    static constexpr std::int32_t kSortGroup = 3856;

    RaidApplyList() = default;
    RaidApplyList(const RaidApplyList& other) : Base(other) {}
    PLATFORM_CLONABLE(RaidApplyList)

    void Awake() override;
    // Once, from the raid menu's Init.
    void Init() override;
    void OnEnable() override;

    void ShowApplyList();
    void ShowAutoAdd();
    void SortData();
    void SetSorter(Orvex::Data::SortType type);
    Orvex::Data::SortType CurrentSort() const { return _sortType; }
    void InitItem(Item* item, const Base::Data& data) override;

    platform::WeakRef<platform::GameObject> _btnSort, _btnConfirmSort, _btnRefresh, _btnSetAutoAdd;
    platform::WeakRef<platform::GameObject> _sorter, _autoAddGo;
    platform::WeakRef<UI::UITab> _tabDefault, _tabLevel, _tabCombat, _tabArtifact;
    platform::WeakRef<platform::ui::UiLabel> _sortLabel;

private:
    void Bind();
    bool _bound = false;
    Orvex::Data::SortType _sortType = Orvex::Data::SortType::ID;
};

}  // namespace Orvex::Raid
