/*
 * Fills one conversation tab from the shared summary cache, or after a fetch whose reply is read
 * back out of that cache. SetDescription binds the parts, stores the partner's id and wires the
 * select button before Fill draws name and portrait. Selection and the red point exclude each
 * other: selecting hides the point, and ShowRedPoint refuses while the tab is selected.
 */
#include "features/social/friends/FriendBox.h"

#include "battle/flow/GameManager.h"
#include "features/social/friends/FriendRequests.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Friends {

void FriendBox::Awake() {
    Bind();
}

void FriendBox::Bind() {
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _btnClose, "btnClose");
    UI::FindPart(root, _btnSelect, "btnSelect");
    UI::FindPart(root, _selectFrame, "SelectFrame");
    UI::FindPart(root, _redPoint, "RedPoint");
    UI::FindPart(root, _name, "Name");
    UI::FindPart(root, _avatar, "Avatar");
}

FriendBox* FriendBox::SetDescription(std::uint32_t id) {
    // Binding again here covers a box that is described before its Awake has run.
    Bind();
    _id = id;
    platform::WeakRef<FriendBox> self(this);
    // The handler reads onSelectClicked at click time, so the owner may assign it after this call.
    if (platform::ui::UiButton* select = _btnSelect.Get())
        select->SetOnClick([self] {
            FriendBox* box = self.Get();
            if (box && box->onSelectClicked)
                box->onSelectClicked(box);
        });
    const auto& all = Data::GameManager::AllFriendData();
    if (auto found = all.find(id); found != all.end() && found->second) {
        Fill(*found->second);
        return this;
    }
    _inited = false;
    if (auto* rest = Net::OXRestClient::Instance())
        Friends::GetOnePlayerSimpleData(*rest, id, [self, id](const Data::SimpleUserData*) {
            // The box may be gone or serve another partner by now; a late reply for the old id
            // must not overwrite the new one.
            FriendBox* box = self.Get();
            if (!box || box->_id != id)
                return;
            const auto& cached = Data::GameManager::AllFriendData();
            if (auto found = cached.find(id); found != cached.end() && found->second)
                box->Fill(*found->second);
        });
    return this;
}

void FriendBox::Fill(const Data::SimpleUserData& summary) {
    _inited = true;
    if (platform::ui::UiLabel* name = _name.Get()) {
        // A player's name is shown as typed, never as markup.
        name->SetText(UI::NewUIText::EscapeMarkup(summary.name()));
        name->SetColor(summary.gender() != 0 ? WomanColor : ManColor);
    }
    if (platform::ui::UiSprite* avatar = _avatar.Get())
        avatar->SetSpriteName(summary.avatar());
}

void FriendBox::SetIsSelected(bool selected) {
    // A box starts unselected, so a first call with false returns here and leaves the frame as it
    // was laid out.
    if (selected == _isSelected)
        return;
    _isSelected = selected;
    if (platform::GameObject* frame = _selectFrame.Get())
        frame->SetActive(selected);
    if (selected)
        HideRedPoint();
}

void FriendBox::ShowRedPoint() {
    if (platform::GameObject* point = _redPoint.Get(); point && !_isSelected)
        point->SetActive(true);
}

void FriendBox::HideRedPoint() {
    if (platform::GameObject* point = _redPoint.Get())
        point->SetActive(false);
}

}  // namespace Orvex::Friends
