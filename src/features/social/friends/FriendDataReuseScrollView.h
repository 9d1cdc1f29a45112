// The recycled list of the player's fans over the prepared friend entries of the store, and its
// cell: a friend-menu row that is handed one entry at a time and parked in the list's pool while
// out of view.
#pragma once

#include <memory>

#include "features/social/friends/FriendMenuItem.h"
#include "ui/widgets/IReusableData.h"
#include "ui/widgets/IReusableItem.h"
#include "ui/widgets/ReuseItemScrollView.h"

namespace Orvex::Data {
class FriendDataForUI;
}

namespace Orvex::Friends {

// One prepared entry as a row of the list.
class FriendRow final : public UI::IReusableData<Orvex::Data::FriendData> {
public:
    explicit FriendRow(std::shared_ptr<Orvex::Data::FriendDataForUI> entry);
    const Orvex::Data::FriendData& Data() const override;
    const std::shared_ptr<Orvex::Data::FriendDataForUI>& Entry() const { return _entry; }

private:
    std::shared_ptr<Orvex::Data::FriendDataForUI> _entry;
};

class FriendDataReuseScrollView : public UI::ReuseItemScrollView<Orvex::Data::FriendData> {
public:
    FriendDataReuseScrollView() = default;
    FriendDataReuseScrollView(const FriendDataReuseScrollView& other)
        : UI::ReuseItemScrollView<Orvex::Data::FriendData>(other) {}
    PLATFORM_CLONABLE(FriendDataReuseScrollView)

    // The base set-up, on the first call only.
    void Init() override;
    // The fans among the prepared entries, in the store's order, shown again from the top.
    void Refresh();

    // The list's rows as Refresh builds them (entries without a record are skipped).
    static std::vector<std::shared_ptr<UI::IReusableData<Orvex::Data::FriendData>>> FanRows();

private:
    bool _isInit = false;
};

class FriendDataItemForUI : public FriendMenuItem,
                            public UI::IReusableItem<Orvex::Data::FriendData> {
public:
    FriendDataItemForUI() = default;
    FriendDataItemForUI(const FriendDataItemForUI& other) : FriendMenuItem(other) {}
    PLATFORM_CLONABLE(FriendDataItemForUI)

    void Init(std::shared_ptr<UI::IReusableData<Orvex::Data::FriendData>> data) override;
    void OnReuse() override;
    void OnDestory() override {}
    platform::ui::UiWidget* Widget() const override;
    std::shared_ptr<UI::IReusableData<Orvex::Data::FriendData>> UIData() const override {
        return _uiData;
    }
    void Refresh() override {}

private:
    mutable platform::ui::UiWidget* _widget = nullptr;
    std::shared_ptr<UI::IReusableData<Orvex::Data::FriendData>> _uiData;
};

}  // namespace Orvex::Friends
