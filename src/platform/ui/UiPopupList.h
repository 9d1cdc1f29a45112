// A drop-down list: clicking it opens a list of its items below it (one label per item, drawn over the
// rest by a panel of its own); clicking an item selects it and closes the list. The chosen value shows
// in its label, through the key-to-text seam when the list is localized. Selecting runs the change
// list with the value (a std::string); Current() names the list meanwhile.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/ChildRef.h"
#include "platform/ui/Color.h"
#include "platform/ui/EventList.h"
#include "platform/ui/UiEventHandler.h"

namespace platform::ui {

class BitmapFont;
class DynamicFont;
class UiLabel;

class UiPopupList : public Behaviour, public UiEventHandler {
public:
    UiPopupList() = default;
    UiPopupList(const UiPopupList& other);
    ~UiPopupList() override;
    PLATFORM_CLONABLE(UiPopupList)

    static UiPopupList* Current();

    std::vector<std::string> Items;
    std::vector<std::any> ItemData;  // parallel to Items, may be shorter
    bool IsLocalized = false;
    // Font of the option labels (the label's when unset).
    std::shared_ptr<DynamicFont> Font;
    std::shared_ptr<BitmapFont> Bitmap;
    int FontSize = 16;
    Color TextColor = Color::White();
    int ItemHeight = 40;  // pixels per option

    UiLabel* TextLabel() const { return label_.Get(GetGameObject()); }
    void SetTextLabel(UiLabel* label);

    EventList OnChange;

    void AddItem(std::string text, std::any data = {});
    bool RemoveItem(const std::string& text);
    void Clear();

    const std::string& Value() const { return value_; }
    // A value not among the items is refused (std::invalid_argument); an empty one clears the choice.
    void SetValue(const std::string& value);
    // The data of the chosen item (empty when none).
    std::any Data() const;
    // The text the label shows for a value (translated when localized).
    std::string DisplayText(const std::string& value) const;

    bool IsOpen() const;
    void Show();
    void Close();
    // The open list's object ("Drop-down List"), else nullptr.
    GameObject* ListObject() const { return list_.Get(); }

    void OnClick() override;

    void Start() override;
    void OnDisable() override;

private:
    void UpdateLabel();

    ChildRef<UiLabel> label_;
    std::string value_;
    WeakRef<GameObject> list_;
};

}  // namespace platform::ui
