/*
 * Fills a vertical list from a data getter, with real rows for at most MAXITEM entries. Init
 * stores the callbacks and hooks the wrap content and scroll view; OnCountChanged then fetches the
 * data, fits the number of rows and binds them. Short lists are bound directly, one row per entry,
 * while longer ones are bound by the wrap content through BindRow. Both ways read the copy in
 * _dataList, which only OnCountChanged renews.
 */
#include "ui/widgets/UIWrapContentExtension.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiWrapContent.h"

namespace Orvex::UI {

void UIWrapContentExtension::Awake() {
    UIWrapContent = GetGameObject()->GetComponent<platform::ui::UiWrapContent>();
    _sv = GetGameObject()->GetComponentInParent<platform::ui::UiScrollView>();
}

int UIWrapContentExtension::ItemSize() const {
    return UIWrapContent ? UIWrapContent->ItemSize : 0;
}

void UIWrapContentExtension::Init(std::function<void(platform::GameObject*)> addItem,
                                  std::function<void(platform::GameObject*, const Entry&)> initItem,
                                  std::function<std::vector<Entry>()> getDataList,
                                  std::function<void()> noItem, std::function<void()> hasItem) {
    _addItem = std::move(addItem);
    _initItem = std::move(initItem);
    _getDataList = std::move(getDataList);
    platform::WeakRef<UIWrapContentExtension> self = this;
    if (UIWrapContent) {
        // Indices run downwards from 0: five entries use 0 to -4, which is why MinIndex is later
        // set to 1 - count and BindRow flips the sign.
        UIWrapContent->MaxIndex = 0;
        UIWrapContent->OnInitializeItem = [self](platform::GameObject* row, int, int realIndex) {
            if (self)
                self->BindRow(row, realIndex);
        };
    }
    if (_sv) {
        _sv->OnDragDelta.Subscribe([self](platform::Vector2 delta) {
            if (self)
                self->_drag = delta;
        });
    }
    _isInit = true;
    _noItem = std::move(noItem);
    _hasItem = std::move(hasItem);
}

void UIWrapContentExtension::BindRow(platform::GameObject* row, int realIndex) {
    const int index = -realIndex;
    if (index < 0 || index >= static_cast<int>(_dataList.size()))
        return;  // a list shrunk under a shown row
    if (_initItem)
        _initItem(row, _dataList[static_cast<std::size_t>(index)]);
    // Rebinding during a refresh is not scrolling, so OnItemMoved is not told of it.
    if (!_isRefresh && OnItemMoved)
        OnItemMoved(row->GetTransform(), index, _drag.y > 0 ? 1 : -1);
}

void UIWrapContentExtension::ResetChildPositions() {
    // With an item size of 100, row 3 goes to y -300. Rows hidden by an earlier, shorter list are
    // switched on again.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (!_children[i])
            continue;
        _children[i]->SetLocalPosition(
            {0, -static_cast<float>(i) * static_cast<float>(ItemSize()), 0});
        _children[i]->GetGameObject()->SetActive(true);
    }
}

void UIWrapContentExtension::OnCountChanged() {
    // A call that stops here is not remembered; the list stays as it was until the next call.
    if (!IsActiveAndEnabled() || !_isInit || !UIWrapContent)
        return;
    _dataList = _getDataList ? _getDataList() : std::vector<Entry>{};
    const int count = static_cast<int>(_dataList.size());
    if (count > 0) {
        if (_hasItem)
            _hasItem();
    } else if (_noItem) {
        _noItem();
    }
    platform::Transform* content = UIWrapContent->GetTransform();
    // Drops rows destroyed elsewhere, so the front entry used below is live.
    std::erase_if(_children, [](const auto& c) { return !c; });
    while (count < content->ChildCount() && !_children.empty()) {
        platform::Transform* first = _children.front().Get();
        _children.erase(_children.begin());
        // Destroyed at once because the loop tests ChildCount: with a deferred destroy the count
        // would not fall and the loop would use up all of _children.
        platform::GameObject::DestroyImmediate(first->GetGameObject());
    }
    // Read before rows are added, so a first fill lays out its whole batch by index, while rows
    // joining existing ones start at 0.
    const bool hadChildren = content->ChildCount() > 0;
    while (content->ChildCount() < count && content->ChildCount() < MAXITEM && _pref) {
        platform::GameObject* row = Flint::FlintExtensions::Clone(_pref.Get());
        row->SetName(std::to_string(content->ChildCount()));
        row->GetTransform()->SetParent(content, false);
        row->GetTransform()->SetLocalScale({1, 1, 1});
        const float k = static_cast<float>(_children.size());
        row->GetTransform()->SetLocalPosition(
            hadChildren ? platform::Vector3{0, 0, 0}
                        : platform::Vector3{0, -k * static_cast<float>(ItemSize()), 0});
        row->SetActive(true);
        if (_addItem)
            _addItem(row);
        _children.emplace_back(row->GetTransform());
    }
    // Up to MAXITEM entries each have a row of their own, so nothing needs re-using.
    UIWrapContent->SetEnabled(count > MAXITEM);
    const int previousMin = UIWrapContent->MinIndex;
    UIWrapContent->MinIndex = 1 - count;
    // A higher minimum means the list shrank. Take size 100 and rows on slots 5 to 19 of 20
    // entries: at 17 entries the minimum is -16, so the rows at -1700, -1800 and -1900 lie past
    // the end and move to the lowest free slots, 4, 3 and 2.
    if (UIWrapContent->MinIndex > previousMin) {
        const float size = static_cast<float>(ItemSize());
        for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
            platform::Transform* row = it->Get();
            if (!row ||
                row->LocalPosition().y >= static_cast<float>(UIWrapContent->MinIndex) * size)
                continue;
            for (int j = count - 1; j >= 0; --j) {
                const float y = -static_cast<float>(j) * size;
                // Half a unit of tolerance absorbs float rounding in the positions.
                const bool taken = std::any_of(
                    _children.begin(), _children.end(),
                    [&](const auto& c) { return c && std::fabs(c->LocalPosition().y - y) < 0.5f; });
                if (!taken) {
                    row->SetLocalPosition({0, y, 0});
                    break;
                }
            }
        }
    }
    if (count <= MAXITEM) {
        ResetChildPositions();
        const int rows = std::max(content->ChildCount(), count);
        for (int index = 0; index < rows && index < content->ChildCount(); ++index) {
            platform::GameObject* child = content->GetChild(index)->GetGameObject();
            if (index < count) {
                if (_initItem)
                    _initItem(child, _dataList[static_cast<std::size_t>(index)]);
            } else {
                child->SetActive(false);
            }
        }
    } else {
        // Set around the refresh so that BindRow calls made within it stay silent towards
        // OnItemMoved.
        _isRefresh = true;
        UIWrapContent->Refresh();
        _isRefresh = false;
    }
    if (_sv) {
        _sv->SetDragEmulation(false);
        _sv->SetRestrictWithinPanel(true);
        _sv->Press(false);
    }
}

}  // namespace Orvex::UI
