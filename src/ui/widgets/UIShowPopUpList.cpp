/*
 * Runs a drop-down whose entries fold together when closed and whose chosen entry is shown as a
 * copy under the list's own object. Init takes the entries, prepares them for taps and selects the
 * starting one. A tap on the list object toggles Show and Hide; a tap on an entry goes through
 * OnItemClick to SetActiveItem and then Hide. Entries are held by weak references, so loops skip
 * destroyed ones, whose slots remain.
 */
#include "ui/widgets/UIShowPopUpList.h"

#include <algorithm>

#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenColor.h"
#include "platform/ui/TweenHeight.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiWidget.h"
#include "ui/widgets/UIShowPopUpItem.h"

namespace Orvex::UI {

namespace {
constexpr float kTween = 0.1f;

// An entry of a closed list stays faded out where it folded and takes no tap; the tint of a press
// on it ends at once, so that its fade is the last word on its alpha.
void Fold(platform::GameObject* go) {
    if (auto* tint = go->GetComponent<platform::ui::TweenColor>(); tint && tint->Enabled()) {
        tint->Sample(1.0f, true);
        tint->SetEnabled(false);
    }
    platform::ui::TweenAlpha::Begin(go, kTween, 0.0f);
    if (auto* collider = go->GetComponent<platform::ui::UiCollider>())
        collider->SetEnabled(false);
}
}  // namespace

void UIShowPopUpList::Start() {
    platform::WeakRef<UIShowPopUpList> self = this;
    platform::ui::UiEventListener::Get(GetGameObject())
        ->onClick.Subscribe([self](platform::GameObject*) {
            if (!self)
                return;
            // Show and Hide set isPopup at once, without waiting for their tweens, so a quick
            // second tap reverses the first.
            if (self->isPopup) {
                self->Hide();
            } else {
                self->Show();
            }
        });
}

// Gives -1 for an item that isn't listed; SetActiveItem ignores that, because ItemAt turns it into
// null.
int UIShowPopUpList::IndexOf(const UIShowPopUpItem* item) const {
    for (std::size_t i = 0; i < _allItems.size(); ++i) {
        if (_allItems[i].Get() == item)
            return static_cast<int>(i);
    }
    return -1;
}

UIShowPopUpItem* UIShowPopUpList::ItemAt(int index) const {
    return index >= 0 && index < static_cast<int>(_allItems.size())
               ? _allItems[static_cast<std::size_t>(index)].Get()
               : nullptr;
}

void UIShowPopUpList::Init(const std::vector<UIShowPopUpItem*>& items, std::int32_t startIndex,
                           ItemSelected onItemSelected) {
    // Later calls are ignored, callback included; from then on entries change through
    // InsertOneItem and RemoveItem.
    if (_inited)
        return;
    _inited = true;
    _allItems.assign(items.begin(), items.end());
    _onItemSelected = std::move(onItemSelected);
    for (auto& item : _allItems) {
        if (item)
            Prepare(item.Get());
    }
    // The holder stays inactive until the first Show. Hide folds the entries but leaves it active,
    // so the closing tweens have an active parent.
    if (_dropDownHolder)
        _dropDownHolder->SetActive(false);
    // This already runs the callback for the starting entry, so whatever the callback uses has to
    // be ready before Init. An index out of range selects nothing and calls nothing.
    SetActiveItem(startIndex);
}

void UIShowPopUpList::Prepare(UIShowPopUpItem* item) {
    platform::GameObject* go = item->GetGameObject();
    if (_dropDownHolder)
        Flint::FlintExtensions::setParent(go, _dropDownHolder->GetTransform(), 1.0f);
    auto* widget = go->GetComponent<platform::ui::UiWidget>();
    // An existing collider keeps its own size; only a new one is fitted to the widget.
    if (!go->GetComponent<platform::ui::UiCollider>()) {
        auto* collider = go->AddComponent<platform::ui::UiCollider>();
        if (widget)
            collider->SetSize(
                {static_cast<float>(widget->Width()), static_cast<float>(widget->Height()), 0});
    }
    platform::WeakRef<UIShowPopUpList> self = this;
    platform::WeakRef<UIShowPopUpItem> ref = item;
    // Each call adds another handler, so an item is to be prepared once, or one tap would be
    // handled twice. An item taken out of the list keeps its handler, but its tap selects nothing
    // and just folds the list.
    platform::ui::UiEventListener::Get(go)->onClick.Subscribe([self, ref](platform::GameObject*) {
        if (self && ref)
            self->OnItemClick(ref.Get());
    });
    auto* button = go->GetComponent<platform::ui::UiButton>();
    if (!button)
        button = go->AddComponent<platform::ui::UiButton>();
    button->ScaleOnPress = true;
}

void UIShowPopUpList::SetActiveItem(std::int32_t index) {
    UIShowPopUpItem* item = ItemAt(index);
    if (!item)
        return;
    // An entry that can't be selected leaves the shown copy and _activeIndex alone, yet the
    // callback below still hears of it.
    if (item->CanSelected) {
        // The old copy has to go before _activeItem is pointed at the new one. Choosing the active
        // entry again also rebuilds the copy.
        if (_activeItem)
            platform::GameObject::Destroy(_activeItem->GetGameObject());
        _activeIndex = index;
        platform::GameObject* copy =
            platform::GameObject::Instantiate(item->GetGameObject(), GetGameObject());
        copy->GetTransform()->SetLocalPosition({0, 0, 0});
        copy->GetTransform()->SetLocalScale({1, 1, 1});
        copy->SetActive(true);
        // With its collider off, the copy can't take taps meant for the list object it sits on.
        if (auto* collider = copy->GetComponent<platform::ui::UiCollider>())
            collider->SetEnabled(false);
        _activeItem = copy->GetComponent<UIShowPopUpItem>();
    }
    // The callback gets the entry from the list, not the copy.
    if (_onItemSelected)
        _onItemSelected(item);
}

void UIShowPopUpList::Show() {
    if (_dropDownHolder)
        _dropDownHolder->SetActive(true);
    const UIShowPopUpItem* first = ItemAt(0);
    const auto* firstWidget =
        first ? first->GetGameObject()->GetComponent<platform::ui::UiWidget>() : nullptr;
    // The first entry's height serves for all rows: at 40 with three entries, they sit at 0, -40
    // and -80 and the background grows to 120. Without a first widget the height is 0 and the rows
    // stack in one place.
    const float h = firstWidget ? static_cast<float>(firstWidget->Height()) : 0.0f;
    for (std::size_t i = 0; i < _allItems.size(); ++i) {
        if (!_allItems[i])
            continue;
        platform::GameObject* go = _allItems[i]->GetGameObject();
        platform::ui::TweenPosition::Begin(go, kTween, {0, -static_cast<float>(i) * h, 0});
        platform::ui::TweenAlpha::Begin(go, kTween, 1.0f);
        if (auto* collider = go->GetComponent<platform::ui::UiCollider>())
            collider->SetEnabled(true);
    }
    if (_downBg)
        platform::ui::TweenHeight::Begin(
            _downBg->GetGameObject(), kTween,
            static_cast<int>(h * static_cast<float>(_allItems.size())));
    // Mirrors the tag vertically while the list is open; Hide turns it back.
    if (_downTag)
        _downTag->GetTransform()->SetLocalScale({1, -1, 1});
    isPopup = true;
}

void UIShowPopUpList::Hide() {
    for (auto& item : _allItems) {
        if (!item)
            continue;
        platform::ui::TweenPosition::Begin(item->GetGameObject(), kTween, {0, 0, 0});
        Fold(item->GetGameObject());
    }
    if (_downBg)
        platform::ui::TweenHeight::Begin(_downBg->GetGameObject(), kTween, 0);
    if (_downTag)
        _downTag->GetTransform()->SetLocalScale({1, 1, 1});
    isPopup = false;
}

void UIShowPopUpList::InsertOneItem(UIShowPopUpItem* item, std::int32_t insertIndex,
                                    bool selectInsert) {
    if (!item || _allItems.empty())
        return;  // the list must not be empty
    // The highest position is just before the last entry: with three entries an insertIndex of 5
    // becomes 2, so an item is never added at the very end.
    const int index = std::clamp(insertIndex, 0, static_cast<int>(_allItems.size()) - 1);
    _allItems.insert(_allItems.begin() + index, platform::WeakRef<UIShowPopUpItem>(item));
    Prepare(item);
    // Selecting comes before the folding below, so the copy is taken before the new entry starts
    // to fade.
    if (selectInsert) {
        // RemoveItem never matches -1, so if the new item can't be selected, no old index is left
        // marked as active.
        _activeIndex = -1;
        SetActiveItem(index);
    }
    // Hide folds the new entry too, since it is in _allItems by now; a closed list needs only that
    // one folded.
    if (isPopup) {
        Hide();
    } else {
        Fold(item->GetGameObject());
    }
}

void UIShowPopUpList::RemoveItem(UIShowPopUpItem* item) {
    const int index = IndexOf(item);
    if (index < 0)
        return;
    // Erasing first makes index 0 below mean the new first entry: removing A from A, B asks for B.
    // The item's object is not destroyed here.
    _allItems.erase(_allItems.begin() + index);
    if (index == _activeIndex) {
        SetActiveItem(0);
        if (_activeItem)
            platform::ui::TweenAlpha::Begin(_activeItem->GetGameObject(), kTween, 0.0f);
    }
    if (isPopup)
        Hide();
}

void UIShowPopUpList::OnItemClick(UIShowPopUpItem* item) {
    // The copy is made before Hide starts the entry's fade; the other order would copy an entry
    // already being folded.
    SetActiveItem(IndexOf(item));
    Hide();
}

}  // namespace Orvex::UI
