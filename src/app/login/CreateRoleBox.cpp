/*
 * Draws one character slot and settles which of the live slots is selected. Boxes enter a static
 * list in Awake and leave it in OnDestroy; each selection change runs through SetState, which
 * updates the sprites, the shared current box and the other boxes. SetDescription fills a slot and
 * points its buttons at callbacks shared by all boxes.
 */
#include "app/login/CreateRoleBox.h"

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::App {

namespace {

// The button runs `callback` with the box; an unset callback is skipped.
void OnClick(platform::GameObject* button, CreateRoleBox* box,
             const std::function<void(CreateRoleBox*)>* callback) {
    if (button == nullptr)
        return;
    platform::WeakRef<CreateRoleBox> self(box);
    // The click keeps the address of the callback, not a copy, so one set later by SetCallback is
    // used without binding the button again. The address must outlive the button, as the static
    // fields do.
    button->GetOrAddComponent<platform::ui::UiButton>()->SetOnClick([self, callback] {
        if (auto* b = self.Get(); b != nullptr && *callback)
            (*callback)(b);
    });
}

}  // namespace

void CreateRoleBox::SetCallback(Callback haveRoleSelected, Callback noRoleSelected,
                                Callback deleteRole) {
    _haveRoleSelected = std::move(haveRoleSelected);
    _noRoleSelected = std::move(noRoleSelected);
    _deleteRole = std::move(deleteRole);
}

// Dead references are erased first, so the returned pointers are not null. The result is a copy,
// which lets callers change selections while walking it.
std::vector<CreateRoleBox*> CreateRoleBox::EnabledBoxes() {
    std::erase_if(_boxes, [](const auto& box) { return box.Get() == nullptr; });
    std::vector<CreateRoleBox*> out;
    for (const auto& box : _boxes)
        out.push_back(box.Get());
    return out;
}

CreateRoleBox* CreateRoleBox::Current() {
    if (_current.Get() == nullptr)
        CheckBoxes();
    return _current.Get();
}

void CreateRoleBox::CheckBoxes() {
    const std::vector<CreateRoleBox*> live = EnabledBoxes();
    if (live.empty())
        return;
    if (CreateRoleBox* current = _current.Get();
        current != nullptr && std::find(live.begin(), live.end(), current) != live.end()) {
        current->SetState(true);
        return;
    }
    if (!live.front()->_selected)
        live.front()->SetState(true);
}

void CreateRoleBox::Awake() {
    _boxes.emplace_back(this);
    SetState(_selected);
}

void CreateRoleBox::OnDestroy() {
    // The box leaves the list and gives up the selection before CheckBoxes runs; otherwise it
    // could be chosen as its own successor.
    std::erase_if(_boxes, [this](const auto& box) { return box.Get() == this || !box; });
    if (_current.Get() == this)
        _current = {};
    CheckBoxes();
}

void CreateRoleBox::SetSelected(bool selected) {
    if (selected != _selected)
        SetState(selected);
}

void CreateRoleBox::SetState(bool selected) {
    _selected = selected;
    UI::Show(SelectedSprite, selected);
    UI::Show(UnselectedSprite, !selected);
    if (selected) {
        // This box becomes current before the others are switched off. With A selected and B
        // chosen, A's SetState(false) finds B current and so skips the handover below, which ends
        // the recursion.
        _current = platform::WeakRef<CreateRoleBox>(this);
        for (CreateRoleBox* other : EnabledBoxes()) {
            if (other != this && other->_selected)
                other->SetState(false);
        }
    } else if (_current.Get() == this) {
        // The handover goes to the first live box, which may be this one: deselecting the first
        // box selects it again.
        _current = {};
        CheckBoxes();
    }
}

void CreateRoleBox::SetDescription(const std::optional<Orvex::Data::SimpleUserData>& data) {
    _data = data;
    UI::Show(HaveRoleGo, data.has_value());
    UI::Show(NoRoleGo, !data.has_value());
    if (data) {
        UI::SetText(Level, std::to_string(data->level()));
        UI::SetText(Rank, std::to_string(data->rank()));
        UI::SetText(BattlePoint, std::to_string(data->combatpoint()));
        UI::SetText(Name, Orvex::UI::NewUIText::EscapeMarkup(data->name()));
        OnClick(btnSelect, this, &_haveRoleSelected);
        OnClick(btnDelete, this, &_deleteRole);
        UI::Show(_suspendGo, data->suspended());
        return;
    }
    // An empty slot keeps its select button, now for the callback without a character, and gives
    // up the selection.
    OnClick(btnSelect, this, &_noRoleSelected);
    if (_selected)
        SetState(false);
    UI::Show(_suspendGo, false);
}

}  // namespace Orvex::App
