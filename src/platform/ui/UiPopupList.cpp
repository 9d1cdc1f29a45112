/*
 * Keeps one chosen string in step with a label, and builds a temporary child object with a
 * clickable row per item while the list is open. A click on a row goes through SetValue, which
 * checks the value, stores it, refreshes the label and then runs the listeners, before Close drops
 * the rows. The choice is held as text, not as an index, so Data finds its entry by searching
 * Items. Only a weak reference to the open list is kept, and whether that still resolves is what
 * decides between open and closed.
 */
#include "platform/ui/UiPopupList.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiLocalization.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

namespace {
// Non-null only around the OnChange run in SetValue.
UiPopupList* currentPopupList = nullptr;
}

// The open list is not copied, so a copy starts closed even when the source is open.
UiPopupList::UiPopupList(const UiPopupList& other)
    : Behaviour(other),
      Items(other.Items),
      ItemData(other.ItemData),
      IsLocalized(other.IsLocalized),
      Font(other.Font),
      Bitmap(other.Bitmap),
      FontSize(other.FontSize),
      TextColor(other.TextColor),
      ItemHeight(other.ItemHeight),
      OnChange(other.OnChange),
      value_(other.value_) {
    label_.CopyFrom(other.label_, other.GetGameObject());
}

UiPopupList::~UiPopupList() {
    // A change listener may destroy the list while it is current; Current() must not keep pointing
    // at it.
    if (currentPopupList == this)
        currentPopupList = nullptr;
}

UiPopupList* UiPopupList::Current() {
    return currentPopupList;
}

void UiPopupList::SetTextLabel(UiLabel* label) {
    label_.Set(label);
    UpdateLabel();
}

void UiPopupList::AddItem(std::string text, std::any data) {
    // Pads the data first so the new entry lands at the new item's index: with 3 items and 1 data
    // entry, it grows to 3 and the new data becomes index 3.
    if (ItemData.size() < Items.size())
        ItemData.resize(Items.size());
    Items.push_back(std::move(text));
    ItemData.push_back(std::move(data));
}

bool UiPopupList::RemoveItem(const std::string& text) {
    const auto it = std::find(Items.begin(), Items.end(), text);
    if (it == Items.end())
        return false;
    const size_t index = static_cast<size_t>(it - Items.begin());
    Items.erase(it);
    if (index < ItemData.size())
        ItemData.erase(ItemData.begin() + static_cast<std::ptrdiff_t>(index));
    // Removing the chosen item empties the choice and the label without running OnChange.
    if (value_ == text) {
        value_.clear();
        UpdateLabel();
    }
    return true;
}

void UiPopupList::Clear() {
    Items.clear();
    ItemData.clear();
    value_.clear();
    UpdateLabel();
}

void UiPopupList::SetValue(const std::string& value) {
    if (!value.empty() && std::find(Items.begin(), Items.end(), value) == Items.end()) {
        throw std::invalid_argument("\"" + value + "\" is not an item of the list");
    }
    // Choosing the value already held runs no listeners.
    if (value == value_)
        return;
    value_ = value;
    UpdateLabel();
    // A listener may set another list's value, so the outer list is remembered and restored after
    // the nested run.
    UiPopupList* previous = currentPopupList;
    currentPopupList = this;
    // Listeners may destroy this object; the weak reference tells afterwards whether it survived.
    const WeakRef<UiPopupList> self(this);
    OnChange.Execute(value_);
    currentPopupList = self ? previous : nullptr;
}

std::any UiPopupList::Data() const {
    // With duplicate items the first match supplies the data.
    const auto it = std::find(Items.begin(), Items.end(), value_);
    if (it == Items.end())
        return {};
    const size_t index = static_cast<size_t>(it - Items.begin());
    return index < ItemData.size() ? ItemData[index] : std::any{};
}

// Translation affects only what is shown; Items and the value keep the untranslated key.
std::string UiPopupList::DisplayText(const std::string& value) const {
    return IsLocalized ? UiLocalization::Get(value) : value;
}

void UiPopupList::UpdateLabel() {
    if (UiLabel* label = TextLabel())
        label->SetText(DisplayText(value_));
}

bool UiPopupList::IsOpen() const {
    return list_.Get() != nullptr;
}

void UiPopupList::Show() {
    if (IsOpen() || Items.empty())
        return;
    GameObject* list = GameObject::Create("Drop-down List", GetGameObject());
    list->SetLayer(GetGameObject()->Layer());
    list_ = list;
    const UiWidget* own = GetComponent<UiWidget>();
    const int width = own ? own->Width() : 200;
    const float top = own ? own->LocalCorners()[0].y : 0.0f;  // just below the list's own box
    list->GetTransform()->SetLocalPosition(Vector3(0.0f, top, 0.0f));
    auto* panel = list->AddComponent<UiPanel>();
    const UiPanel* above = UiPanel::Find(GetTransform());
    // One above the enclosing panel's depth, or 1 when there is none.
    panel->SetDepth((above ? above->Depth() : 0) + 1);
    const UiLabel* label = TextLabel();
    for (size_t i = 0; i < Items.size(); ++i) {
        GameObject* option = GameObject::Create(Items[i], list);
        option->SetLayer(list->Layer());
        // Rows are placed by their middle: with a height of 40 they sit at -20, -60, -100.
        option->GetTransform()->SetLocalPosition(
            Vector3(0.0f, -static_cast<float>(ItemHeight) * (static_cast<float>(i) + 0.5f), 0.0f));
        auto* text = option->AddComponent<UiLabel>();
        // The bitmap font wins over the dynamic one, and the label's font is used only when both
        // are unset.
        if (Bitmap) {
            text->SetBitmapFont(Bitmap);
        } else if (Font) {
            text->SetTrueTypeFont(Font);
        } else if (label) {
            if (label->GetBitmapFont())
                text->SetBitmapFont(label->GetBitmapFont());
            else
                text->SetTrueTypeFont(label->TrueTypeFont());
        }
        text->SetFontSize(FontSize);
        text->SetColor(TextColor);
        text->SetOverflowMethod(UiLabel::Overflow::ClampContent);
        text->SetDimensions(width, ItemHeight);
        text->SetText(DisplayText(Items[i]));
        auto* collider = option->AddComponent<UiCollider>();
        collider->SetSize(Vector3(static_cast<float>(width), static_cast<float>(ItemHeight), 0.0f));
        // The handler holds the item's text and a weak reference, so it does nothing once the
        // popup is gone.
        const WeakRef<UiPopupList> self(this);
        const std::string item = Items[i];
        UiEventListener::Get(option)->onClick.Subscribe([self, item](GameObject*) {
            if (UiPopupList* p = self.Get()) {
                p->SetValue(item);
                p->Close();
            }
        });
    }
}

void UiPopupList::Close() {
    if (GameObject* list = list_.Get())
        GameObject::Destroy(list);
    // Makes IsOpen() false at once, whenever the destruction takes effect.
    list_.Reset();
}

void UiPopupList::OnClick() {
    if (!IsActiveAndEnabled())
        return;
    if (IsOpen())
        Close();
    else
        Show();
}

void UiPopupList::Start() {
    // Shows a value that was set without touching the label, as the copy constructor does.
    UpdateLabel();
}

void UiPopupList::OnDisable() {
    Close();
}

}  // namespace platform::ui
