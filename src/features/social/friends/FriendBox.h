// The tab of one private conversation: the partner's name (coloured by gender) and portrait, fetched
// when the summary is not cached, with a select button, a close button, a selection frame and an
// unread red point that a selected tab never shows.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/FlintBehaviour.h"
#include "platform/base/Color.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class SimpleUserData;
}

namespace Orvex::Friends {

class FriendBox : public Flint::FlintBehaviour {
public:
    FriendBox() = default;
    FriendBox(const FriendBox& other)
        : Flint::FlintBehaviour(other), ManColor(other.ManColor), WomanColor(other.WomanColor) {}
    PLATFORM_CLONABLE(FriendBox)

    // Parts are children "btnClose", "btnSelect", "SelectFrame", "RedPoint", "Name" and "Avatar".
    void Awake() override;

    // Fills the box for partner `id`, fetching the summary first when it is not cached.
    FriendBox* SetDescription(std::uint32_t id);

    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool selected);
    void ShowRedPoint();
    void HideRedPoint();
    bool Inited() const { return _inited; }
    void SetInited(bool inited) { _inited = inited; }
    std::uint32_t ID() const { return _id; }

    platform::ui::UiButton* btnClose() const { return _btnClose.Get(); }
    platform::ui::UiButton* btnSelect() const { return _btnSelect.Get(); }
    platform::GameObject* RedPoint() const { return _redPoint.Get(); }
    platform::ui::UiLabel* Name() const { return _name.Get(); }

    std::function<void(FriendBox*)> onSelectClicked;
    platform::Color ManColor{0.4f, 0.7f, 1.0f};
    platform::Color WomanColor{1.0f, 0.5f, 0.7f};

private:
    void Bind();
    void Fill(const Data::SimpleUserData& summary);

    bool _isSelected = false;
    bool _inited = false;
    std::uint32_t _id = 0;
    platform::WeakRef<platform::ui::UiButton> _btnClose;
    platform::WeakRef<platform::ui::UiButton> _btnSelect;
    platform::WeakRef<platform::GameObject> _selectFrame;
    platform::WeakRef<platform::GameObject> _redPoint;
    platform::WeakRef<platform::ui::UiLabel> _name;
    platform::WeakRef<platform::ui::UiSprite> _avatar;
};

}  // namespace Orvex::Friends
