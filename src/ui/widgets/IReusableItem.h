// IReusableItem<T>: the item view of a recycled list, implemented by a component of the item template.
#pragma once

#include <memory>

#include "ui/widgets/IReusableData.h"

namespace platform::ui {
class UiWidget;
}

namespace Orvex::UI {

template <class T>
class IReusableItem {
public:
    virtual ~IReusableItem() = default;
    // Fills the view from the entry and shows it.
    virtual void Init(std::shared_ptr<IReusableData<T>> data) = 0;
    // Back to the pool: hide and drop the entry.
    virtual void OnReuse() = 0;
    // Instead of OnReuse when the pool is full: the list forgets the view.
    virtual void OnDestory() = 0;
    // The widget whose size and pivot place the item.
    virtual platform::ui::UiWidget* Widget() const = 0;
    virtual std::shared_ptr<IReusableData<T>> UIData() const = 0;
    // Redraws from the current entry.
    virtual void Refresh() = 0;
};

}  // namespace Orvex::UI
