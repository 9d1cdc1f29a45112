// UIWrapContentExtension: binds an entry list to a vertical wrapping list: at most 15 real rows, which
// the toolkit's wrap content re-uses while scrolling when there are more entries.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveCollection.h"

namespace platform {
class Transform;
}
namespace platform::ui {
class UiScrollView;
class UiWrapContent;
}  // namespace platform::ui

namespace Orvex::UI {

// Awake has to run before Init, because Init hooks the wrap content and scroll view only if Awake
// has found them.
class UIWrapContentExtension : public platform::Behaviour {
public:
    // At exactly this many entries each still has its own row; re-use begins with one more.
    static constexpr int MAXITEM = 15;
    using Entry = std::any;

    UIWrapContentExtension() = default;
    // A copy takes only the row template. Callbacks, rows and subscriptions stay with the source,
    // so the copy needs its own Init.
    UIWrapContentExtension(const UIWrapContentExtension& other)
        : platform::Behaviour(other), _pref(other._pref) {}
    PLATFORM_CLONABLE(UIWrapContentExtension)

    void Init(std::function<void(platform::GameObject*)> addItem,
              std::function<void(platform::GameObject*, const Entry&)> initItem,
              std::function<std::vector<Entry>()> getDataList, std::function<void()> noItem = {},
              std::function<void()> hasItem = {});
    // OnCountChanged now and at each change of the collection's count, for this component's lifetime.
    template <class T>
    void Observe(const platform::rx::ReactiveCollection<T>& collection) {
        // Fills the list at once, which does nothing unless Init has run.
        OnCountChanged();
        platform::WeakRef<UIWrapContentExtension> self = this;
        // Each Observe call adds a subscription beside the earlier ones; OnDestroy disposes of
        // them together.
        _observed.Add(collection.ObserveCountChanged().Subscribe([self](int) {
            if (self)
                self->OnCountChanged();
        }));
    }
    void OnCountChanged();
    void OnDestroy() override { _observed.Dispose(); }
    void ResetChildPositions();
    const std::vector<platform::WeakRef<platform::Transform>>& Children() const {
        return _children;
    }

    void Awake() override;

    // Cloned for each new row; without it no rows are made.
    platform::WeakRef<platform::GameObject> _pref;
    platform::WeakRef<platform::ui::UiWrapContent> UIWrapContent;
    // Receives the row, its entry index and a direction: 1 if the last drag had y above 0,
    // otherwise -1, also for no drag at all.
    std::function<void(platform::Transform*, int, int)> OnItemMoved;

private:
    void BindRow(platform::GameObject* row, int realIndex);
    int ItemSize() const;

    platform::WeakRef<platform::ui::UiScrollView> _sv;
    platform::Vector2 _drag;
    std::function<void(platform::GameObject*)> _addItem;
    std::function<void()> _noItem;
    std::function<void()> _hasItem;
    std::function<void(platform::GameObject*, const Entry&)> _initItem;
    std::function<std::vector<Entry>()> _getDataList;
    std::vector<Entry> _dataList;
    bool _isInit = false;
    bool _isRefresh = false;
    // Rows made by OnCountChanged. A row destroyed elsewhere stays as an empty reference until the
    // next call, so check each before use.
    std::vector<platform::WeakRef<platform::Transform>> _children;
    platform::rx::CompositeDisposable _observed;
};

}  // namespace Orvex::UI
