// ReuseItemScrollView<T>: a long list or grid on a clipping panel that keeps item views only for the
// lines the panel shows, parks the others in a pool of hidden views and reuses them as the panel
// scrolls. Lines run down from the panel's local origin, cells left to right inside a line.
#pragma once

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "framework/CommonExtensions.h"
#include "framework/FlintBehaviour.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/engine/TaskCompletionSource.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/Pivot.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/widgets/IReusableItem.h"

namespace Orvex::UI {

// Maps the panel's clip window to a range of data indices and keeps one view bound to each index
// in that range. Set-up hooks the panel's clip movement to OnMove, which returns views outside the
// range to the pool and then has ShowData fill the gaps from it. Data changes enter through _data
// followed by MarkDirty or ForceRefresh; before set-up ends, or while the panel is inactive,
// MarkDirty only leaves a flag that ProcessDirty handles later. While a drag runs no view is
// recycled, and the end of the drag settles the list through Respring.
template <class T>
class ReuseItemScrollView : public Flint::FlintBehaviour {
public:
    using Data = std::shared_ptr<IReusableData<T>>;
    using Item = IReusableItem<T>;

    ReuseItemScrollView() = default;
    // Copies the layout settings and references only. Data, shown views, pool and set-up state
    // start fresh, so two lists never hold the same Item pointers; the copy needs its own Init.
    ReuseItemScrollView(const ReuseItemScrollView& other)
        : Flint::FlintBehaviour(other),
          _targetPanel(other._targetPanel),
          _initCount(other._initCount),
          _maxCount(other._maxCount),
          _coloumLimit(other._coloumLimit),
          _cellWidth(other._cellWidth),
          _cellHeight(other._cellHeight),
          _noItemHint(other._noItemHint),
          _itemTemplate(other._itemTemplate) {}

    // --- set-up ----------------------------------------------------------------------------------
    virtual void Init() {
        // Without a panel _inited stays false, so later MarkDirty calls only set the flag.
        if (!Prepare())
            return;
        // Once per list: a list whose Init runs at every opening keeps one warm pool.
        if (!_poolWarmed)
            InitPool();
        if (_noItemHint)
            _noItemHint->SetActive(_data.empty());
        // A pending dirty flag is not handled here, unlike in InitAsync; OnEnable or a direct
        // ProcessDirty call takes it.
        _inited.SetValue(true);
    }
    virtual platform::Task<void> InitAsync() {
        if (!Prepare())
            co_return;
        auto done = std::make_shared<platform::TaskCompletionSource<void>>();
        // The pool is filled over several frames by a coroutine, and the completion source lets
        // this task wait for its end.
        StartCoroutine(RunToEnd(InitPoolAsync(), done));
        co_await done->Task();
        _inited.SetValue(true);
        // MarkDirty calls made while the pool was filling only set the flag, so it is handled once
        // _inited is true.
        ProcessDirty();
    }
    // Returns without suspending once set-up is done; otherwise it waits on _inited, which Init
    // and InitAsync both set as they finish.
    platform::Task<void> WaitInited() {
        if (_inited.Value())
            co_return;
        co_await _inited;
    }

    // A copied template's references point at the original: take this copy's own panel (on this
    // object, or on the child `panel`), cell template and no-item hint (children named `cell` and
    // `none`).
    void TakeOwnParts(const char* cell = "CellTemplate", const char* none = "NoItem",
                      const char* panel = nullptr) {
        platform::Transform* on = panel ? GetTransform()->Find(panel) : GetTransform();
        // A missing panel clears the reference, while a missing cell or hint below keeps the
        // copied one. Call this before Init, which hooks the panel and clones the template.
        _targetPanel =
            on ? on->GetGameObject()->template GetComponent<platform::ui::UiPanel>() : nullptr;
        if (platform::Transform* t = GetTransform()->Find(cell))
            _itemTemplate = t->GetGameObject();
        if (platform::Transform* t = GetTransform()->Find(none))
            _noItemHint = t->GetGameObject();
    }

    // --- data --------------------------------------------------------------------------------------
    void MarkDirty() {
        // Call after changing _data. Every shown view is released first, so OnMove binds all
        // visible indices again instead of merely refreshing views that hold old data.
        if (_inited.Value()) {
            Clear();
            if (_targetPanel && _targetPanel->IsActiveAndEnabled()) {
                ToTop(false);
                return;
            }
        }
        _isDirty = true;
    }
    // Binds the shown views to the current data in place and keeps the scroll position. If the
    // data has shrunk below a shown index, it falls back to a full rebuild from the top.
    void ForceRefresh() {
        for (auto& [index, item] : _showedList) {
            if (index >= static_cast<int>(_data.size())) {
                MarkDirty();
                // MarkDirty has emptied the map being iterated, so the loop must end here.
                return;
            }
            item->OnReuse();
            InitItem(item, _data[static_cast<std::size_t>(index)]);
        }
    }
    void Clear() {
        while (!_showedList.empty()) {
            auto last = std::prev(_showedList.end());
            Item* item = last->second;
            // The entry leaves the map before the view reaches the pool, so a view is never listed
            // as shown and free at once.
            _showedList.erase(last);
            ReuseItem(item);
        }
    }
    virtual void ForceClear() { Clear(); }
    virtual void InitItem(Item* item, const Data& data) { item->Init(data); }
    virtual void ProcessDirty() {
        if (!_isDirty)
            return;
        ToTop(false);
        _isDirty = false;
    }

    // --- scrolling ---------------------------------------------------------------------------------
    void ToTop(bool spring) {
        if (!_targetPanel)
            return;
        // Moving by the current clip offset brings that offset back to zero, which is the start of
        // the list.
        const platform::Vector2 offset = _targetPanel->ClipOffset();
        if (spring) {
            SpringTo(offset.y);
        } else {
            MoveRelative({offset.x, offset.y, 0});
        }
    }
    void ToBottom(bool spring) {
        if (!_targetPanel)
            return;
        const platform::Vector2 offset = _targetPanel->ClipOffset();
        // Leaves 10 units of space under the last line. With 20 lines of 100 and a view 600 high,
        // up is 2000 + 10 - 600 = 1410, and the move ends at a clip offset of -1410.
        const float up = CurrentLength() + 10.0f - _targetPanel->BaseClipRegion().w;
        if (spring) {
            SpringTo(offset.y + up);
        } else {
            MoveRelative({offset.x, offset.y + up, 0});
        }
    }
    void MoveRelative(const platform::Vector3& direction) {
        if (!_targetPanel || !_targetPanel->HasClipping())
            return;
        platform::Transform* t = _targetPanel->GetTransform();
        t->SetLocalPosition(t->LocalPosition() + direction);
        const platform::Vector2 offset = _targetPanel->ClipOffset();
        // The clip offset moves against the transform by the same amount, so the window stays
        // still on screen while the content slides under it.
        _targetPanel->SetClipOffset({offset.x - direction.x, offset.y - direction.y});
        OnMove(*_targetPanel);
    }
    void OnMove(platform::ui::UiPanel& panel) {
        if (!IsActiveAndEnabled())
            return;
        // With no data, the hint is shown and leftover views are released before any index is
        // computed.
        if (_data.empty()) {
            if (_noItemHint)
                _noItemHint->SetActive(true);
            if (!_showedList.empty())
                Clear();
            return;
        }
        if (_noItemHint)
            _noItemHint->SetActive(false);
        const platform::ui::Vector4 clip = panel.FinalClipRegion();
        // The region holds its centre in y and its height in w. Lines run towards negative y, so
        // the edges are negated to get line numbers.
        const float top = clip.y + clip.w * 0.5f;
        const float bottom = clip.y - clip.w * 0.5f;
        const int firstLine = std::max(0, static_cast<int>(std::floor(-top / LineHeight())));
        const int lastLine = std::max(0, static_cast<int>(std::floor(-bottom / LineHeight())));
        const int firstIndex = firstLine * ColoumLimit();
        const int lastIndex = (lastLine + 1) * ColoumLimit() - 1;
        // During a drag, views that leave the window stay bound; OnMove releases them once the
        // flag is cleared.
        if (!_isDraging) {
            // Releasing comes before showing, so the views freed here can serve the new indices
            // below. The walk goes backwards, and erase returns the following element, which the
            // next decrement steps back over.
            for (auto it = _showedList.end(); it != _showedList.begin();) {
                --it;
                if (it->first < firstIndex || it->first > lastIndex) {
                    Item* item = it->second;
                    it = _showedList.erase(it);
                    ReuseItem(item);
                }
            }
        }
        for (int index = firstIndex; index <= lastIndex && index < static_cast<int>(_data.size());
             ++index)
            ShowData(index);
    }
    void ShowData(int index) {
        if (index < 0 || index >= static_cast<int>(_data.size()))
            return;
        // An index that already has a view is only refreshed; it is neither bound nor placed
        // again.
        if (auto it = _showedList.find(index); it != _showedList.end()) {
            it->second->Refresh();
            return;
        }
        Item* item = GetItem();
        if (!item)
            return;
        // Data is bound before the widget is measured, so the placement uses the size the item has
        // after its Init.
        InitItem(item, _data[static_cast<std::size_t>(index)]);
        const int column = index % ColoumLimit();
        const int line = index / ColoumLimit();
        platform::ui::UiWidget* widget = item->Widget();
        const float w = static_cast<float>(widget->Width());
        const float h = static_cast<float>(widget->Height());
        const platform::Vector3 centre{w * 0.5f + CellWidth() * static_cast<float>(column),
                                       -(h * 0.5f + LineHeight() * static_cast<float>(line)), 0};
        widget->GetTransform()->SetLocalPosition(
            Flint::CommonExtensions::CenterPositionToLocalPosition(
                platform::ui::PivotOffset(widget->GetPivot()), w, h, centre));
        _showedList[index] = item;
    }
    void OnDragFinish() {
        // Must be cleared before Respring, or the OnMove it leads to would still keep the views
        // outside the window.
        _isDraging = false;
        Respring(true);
    }
    void Respring(bool spring) {
        if (!_targetPanel) {
            Flint::FlintLog::LogError("TargetPanel is null");
            return;
        }
        const platform::ui::Vector4 clip = _targetPanel->FinalClipRegion();
        const float top = clip.y + clip.w * 0.5f;
        const float bottom = clip.y - clip.w * 0.5f;
        // The window reaches above the first line, so the list returns to its start.
        if (top >= 0.0f) {
            ToTop(spring);
        } else if (CurrentLength() < -bottom) {
            // The window reaches past the last line. A list shorter than the view goes back to the
            // top, because aligning its end with the bottom edge would pull the first line down.
            if (CurrentLength() < _targetPanel->BaseClipRegion().w) {
                ToTop(spring);
            } else {
                ToBottom(spring);
            }
        } else {
            // The position is valid and nothing moves, so OnMove is called directly to release
            // what the drag kept.
            OnMove(*_targetPanel);
        }
    }

    // --- pool --------------------------------------------------------------------------------------
    void InitPool() {
        // Set before any view is made, so that GetItem and ReuseItem do not start a second
        // warm-up.
        _poolWarmed = true;
        for (int i = 0; i < _initCount; ++i) {
            if (Item* item = InstantiateItem())
                _itemPool.push_back(item);
        }
    }
    // Makes one view per frame to spread the cost. The first indices go straight on show through
    // ShowData, and the rest fill the pool: with 4 data entries and an initial count of 10, 4
    // views are shown and 6 are pooled.
    platform::Routine InitPoolAsync() {
        _poolWarmed = true;
        platform::WeakRef<ReuseItemScrollView> self = this;
        for (int i = 0; i < _initCount; ++i) {
            if (_noItemHint)
                _noItemHint->SetActive(_data.empty());
            co_await platform::NextFrame{};
            // The list may have been destroyed while the routine waited for the frame, so members
            // are touched only after this check.
            if (!self)
                co_return;
            if (i < static_cast<int>(_data.size())) {
                ShowData(i);
            } else if (Item* item = InstantiateItem()) {
                _itemPool.push_back(item);
            }
        }
    }
    Item* GetItem() {
        if (!_poolWarmed)
            InitPool();
        if (!_itemPool.empty()) {
            // Views are taken from the front and returned to the back, so the one parked longest
            // is used first.
            Item* item = _itemPool.front();
            _itemPool.pop_front();
            return item;
        }
        return InstantiateItem();
    }
    void ReuseItem(Item* item) {
        if (!item)
            return;
        if (!_poolWarmed)
            InitPool();
        // The limit counts parked views, not shown ones. At the default of 20, a view returned
        // while 20 are parked gets OnDestory instead of joining them.
        if (static_cast<int>(_itemPool.size()) >= _maxCount) {
            item->OnDestory();
            return;
        }
        item->OnReuse();
        _itemPool.push_back(item);
    }
    // Returns null when the panel, the template or the item component is missing; callers then
    // skip the view.
    virtual Item* InstantiateItem() {
        if (!_targetPanel || !_itemTemplate)
            return nullptr;
        platform::GameObject* copy =
            platform::ui::UiTools::AddChild(_targetPanel->GetGameObject(), _itemTemplate.Get());
        Item* item = copy ? copy->GetComponent<Item>() : nullptr;
        // A new view starts inactive, so one made only to fill the pool does not appear on the
        // panel.
        if (item && item->Widget())
            item->Widget()->GetGameObject()->SetActive(false);
        return item;
    }

    // --- derived quantities ------------------------------------------------------------------------
    int ColoumLimit() const { return std::max(1, _coloumLimit); }
    // Stays at zero by default, which suits a single column, where the column index is 0 and the
    // width drops out.
    float CellWidth() const { return _cellWidth; }
    // A height of zero or less becomes 1, because OnMove divides by it.
    float LineHeight() const { return _cellHeight > 0.0f ? _cellHeight : 1.0f; }
    // Rounds up so that a partly filled last line counts: 10 entries at three per line make 4
    // lines, or 400 units of length at line height 100.
    int TotalLine() const {
        return static_cast<int>(
            std::ceil(static_cast<float>(_data.size()) / static_cast<float>(ColoumLimit())));
    }
    float CurrentLength() const { return static_cast<float>(TotalLine()) * LineHeight(); }
    const std::map<int, Item*>& ShowedList() const { return _showedList; }
    int PoolCount() const { return static_cast<int>(_itemPool.size()); }

    void OnEnable() override {
        if (_inited.Value())
            ProcessDirty();
    }

    // --- fields ------------------------------------------------------------------------------------
    platform::WeakRef<platform::ui::UiPanel> _targetPanel;
    int _initCount = 10;
    int _maxCount = 20;
    int _coloumLimit = 1;
    float _cellWidth = 0;
    float _cellHeight = 100;
    platform::WeakRef<platform::GameObject> _noItemHint;
    platform::WeakRef<platform::GameObject> _itemTemplate;
    std::vector<Data> _data;

protected:
    // Shown views keyed by data index; the views themselves are children of the panel's object.
    std::map<int, Item*> _showedList;
    platform::rx::ReactiveProperty<bool> _inited{false};

private:
    // Steps 1, 2, 4 and 5 of the set-up: the panel, its scroll view and the handlers.
    bool Prepare() {
        if (!_targetPanel) {
            Flint::FlintLog::LogError("TargetPanel is null");
            return false;
        }
        auto* scroll =
            _targetPanel->GetGameObject()->template GetComponent<platform::ui::UiScrollView>();
        // Respring decides where the list comes to rest, so the scroll view's own restriction is
        // turned off.
        if (scroll)
            scroll->SetRestrictWithinPanel(false);
        // The handlers hold weak references, so a panel that outlives the list does not call into
        // a destroyed object.
        platform::WeakRef<ReuseItemScrollView> self = this;
        _targetPanel->SetOnClipMove([self](platform::ui::UiPanel& panel) {
            if (self)
                self->OnMove(panel);
        });
        if (scroll) {
            scroll->OnDragStarted.Subscribe([self] {
                if (self)
                    self->_isDraging = true;
            });
            scroll->OnDragFinished.Subscribe([self] {
                if (self)
                    self->OnDragFinish();
            });
        }
        return true;
    }
    // Aims for the same displacement MoveRelative would apply, but through an animation. Callers
    // must have checked _targetPanel.
    void SpringTo(float offsetY) {
        platform::Transform* t = _targetPanel->GetTransform();
        const platform::Vector2 offset = _targetPanel->ClipOffset();
        platform::ui::SpringPanel::Begin(
            _targetPanel->GetGameObject(),
            t->LocalPosition() + platform::Vector3{offset.x, offsetY, 0}, 8.0f);
    }
    // Joins a coroutine to a task: the shared completion source stays alive until the routine ends
    // and the waiter is released.
    static platform::Routine RunToEnd(platform::Routine routine,
                                      std::shared_ptr<platform::TaskCompletionSource<void>> done) {
        co_await std::move(routine);
        done->TrySetResult();
    }

    std::deque<Item*> _itemPool;
    bool _poolWarmed = false;
    bool _isDraging = false;
    bool _isDirty = false;
};

}  // namespace Orvex::UI
