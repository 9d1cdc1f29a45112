// Rows of the recycled-list tests: an item that shows and hides itself and counts its refreshes and
// destructions, and a list of numbered entries.
#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiWidget.h"
#include "ui/widgets/ReuseItemScrollView.h"

namespace Orvex::UI::test {

class Row : public platform::Behaviour, public IReusableItem<int> {
public:
    Row() = default;
    // Only the base is copied, so a clone starts without data and with its refresh count at 0.
    Row(const Row& other) : platform::Behaviour(other) {}
    PLATFORM_CLONABLE(Row)

    void Init(std::shared_ptr<IReusableData<int>> data) override {
        data_ = std::move(data);
        GetGameObject()->SetActive(true);
    }
    void OnReuse() override {
        GetGameObject()->SetActive(false);
        // From here until the next Init, UIData() returns null.
        data_.reset();
    }
    void OnDestory() override { ++destroyed; }
    platform::ui::UiWidget* Widget() const override {
        return GetGameObject()->GetComponent<platform::ui::UiWidget>();
    }
    std::shared_ptr<IReusableData<int>> UIData() const override { return data_; }
    void Refresh() override { ++refreshes; }

    // Shared by all rows and kept after they are gone; nothing in the class sets it back, so a
    // test must count from its own starting value.
    static inline int destroyed = 0;
    int refreshes = 0;

private:
    std::shared_ptr<IReusableData<int>> data_;
};

class RowList : public ReuseItemScrollView<int> {
public:
    RowList() = default;
    RowList(const RowList& other) = default;
    PLATFORM_CLONABLE(RowList)
    void SetCount(int n) {
        // Entries are built anew on each call: SetCount(3) gives 0, 1, 2, and a count of 0 leaves
        // the list empty.
        _data.clear();
        for (int i = 0; i < n; ++i)
            _data.push_back(std::make_shared<ReusableData<int>>(i));
    }
};

}  // namespace Orvex::UI::test
