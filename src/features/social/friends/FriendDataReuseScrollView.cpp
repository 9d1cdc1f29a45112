/*
 * Turns the store's prepared friend entries into rows of a recycled list and binds a row to a
 * cell. Refresh collects the fans, replaces the list's data and marks it dirty. A cell receives
 * its row through Init and gives it up in OnReuse, which has to undo what that row left behind.
 */
#include "features/social/friends/FriendDataReuseScrollView.h"

#include <utility>

#include "features/social/friends/FriendButtons.h"
#include "features/social/friends/FriendMenuLayer.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/FriendData.h"
#include "state/records/FriendDataForUI.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Friends {
namespace {

constexpr std::int32_t kReuseFollowText = 10412;  // "关注"

}  // namespace

FriendRow::FriendRow(std::shared_ptr<Data::FriendDataForUI> entry) : _entry(std::move(entry)) {}

// Dereferences entry and record unchecked; FanRows makes rows only for entries that have both.
const Orvex::Data::FriendData& FriendRow::Data() const {
    return *_entry->Data();
}

void FriendDataReuseScrollView::Init() {
    if (_isInit)
        return;
    _isInit = true;
    UI::ReuseItemScrollView<Orvex::Data::FriendData>::Init();
}

std::vector<std::shared_ptr<UI::IReusableData<Orvex::Data::FriendData>>>
FriendDataReuseScrollView::FanRows() {
    std::vector<std::shared_ptr<UI::IReusableData<Orvex::Data::FriendData>>> rows;
    for (const auto& [id, entry] : Orvex::Data::UserData::Instance().CachedFriendDataForUIs()) {
        if (entry == nullptr || entry->Data() == nullptr)
            continue;
        // A bit test, so an entry whose relation combines Fans with other bits is listed too.
        if ((entry->Data()->Relation() & Orvex::Data::FriendData::Fans) != 0)
            rows.push_back(std::make_shared<FriendRow>(entry));
    }
    return rows;
}

void FriendDataReuseScrollView::Refresh() {
    Init();
    _data = FanRows();
    MarkDirty();
}

void FriendDataItemForUI::Init(std::shared_ptr<UI::IReusableData<Orvex::Data::FriendData>> data) {
    auto* row = dynamic_cast<FriendRow*>(data.get());
    if (row == nullptr) {
        Flint::FlintLog::LogError("FriendDataItemForUI: the row is not a prepared friend entry");
        return;
    }
    // The raw row pointer stays valid after the move, because _uiData now owns the same object.
    _uiData = std::move(data);
    GetGameObject()->SetActive(true);
    FriendMenuItem::Init(row->Entry()->Data());
    // A follow click can change what both lists contain, so both grids are marked for a refresh.
    BtnFollowClickedEvent = [](FriendMenuItem*) {
        FriendMenuLayer::_isNeedRefreshGrid[FriendMenuLayer::FRIENDS] = true;
        FriendMenuLayer::_isNeedRefreshGrid[FriendMenuLayer::FOLLOWERS] = true;
    };
}

void FriendDataItemForUI::OnReuse() {
    _uiData.reset();
    // The next entry is drawn afresh even when it is the record shown before.
    FriendData.reset();
    GetGameObject()->SetActive(false);
    // The last row may have left the button with another look or caption, so the next one starts
    // from the normal state.
    if (platform::GameObject* follow = GetGameObject()->Find(BTNFOLLOW)) {
        FriendButtons::Normal(follow);
        FriendButtons::SetTxt(follow, UI::TranslationManager::GetTransResultById(kReuseFollowText));
    }
}

platform::ui::UiWidget* FriendDataItemForUI::Widget() const {
    // Looked up on first use and kept. Copies start without it, so a cloned cell finds its own
    // widget.
    if (_widget == nullptr)
        _widget = GetGameObject()->GetComponent<platform::ui::UiWidget>();
    return _widget;
}

}  // namespace Orvex::Friends
