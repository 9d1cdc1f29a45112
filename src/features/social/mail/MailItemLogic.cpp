/*
 * Drives one cell of the mail list. Init binds a mail, fills the title and attachment slots and
 * watches the read flag, and ShowRead switches the cell between its unread and read looks. Clicks
 * on the cell or its delete button are passed to the owner's callbacks along with the cell itself,
 * so the cell changes no mail. A cell can be bound to another mail later, when its slots are
 * reused and its watch is replaced.
 */
#include "features/social/mail/MailItemLogic.h"

#include <string>
#include <utility>

#include "features/social/mail/MailAttachments.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/records/MailData.h"
#include "ui/localization/UIStyleForOX.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Mail {
namespace {

using platform::GameObject;

}  // namespace

void MailItemLogic::Awake() {
    GameObject* root = GetGameObject();
    RewardPref = root->Find("RewardPref");
    Grid = MailAttachments::Child<platform::ui::UiGrid>(root, "Grid");
    TxtTitle = MailAttachments::Child<platform::ui::UiLabel>(root, "TxtTitle");
    Icon = MailAttachments::Child<platform::ui::UiSprite>(root, "Icon");
    IconBg = MailAttachments::Child<platform::ui::UiSprite>(root, "IconBg");
    BtnDelete = root->Find("BtnDelete");
}

void MailItemLogic::Start() {
    if (RewardPref != nullptr)
        RewardPref->SetActive(false);
    platform::WeakRef<MailItemLogic> self = this;
    if (BtnDelete != nullptr)
        platform::ui::UiEventListener::ReplaceClick(BtnDelete, [self] {
            // The callback is tested at the click, so the owner may set it after Start has run.
            if (self && self->BtnDeleteClicked)
                self->BtnDeleteClicked(self.Get());
        });
    // The cell's background carries its collider.
    GameObject* face = GetGameObject()->Find("Bg");
    // A cell without a "Bg" child takes the click on its own object instead.
    platform::ui::UiEventListener::ReplaceClick(face != nullptr ? face : GetGameObject(), [self] {
        if (self && self->OnItemClicked)
            self->OnItemClicked(self.Get());
    });
}

void MailItemLogic::OnDestroy() {
    _readWatch.Dispose();
}

void MailItemLogic::Init(std::shared_ptr<Data::MailData> mail) {
    // Null or the mail already bound changes nothing: the texts, slots and watch stay as they are.
    if (!mail || mail == MailItemData)
        return;
    MailItemData = std::move(mail);
    const Data::MailData& shown = *MailItemData;
    if (TxtTitle != nullptr)
        TxtTitle->SetText(UI::NewUIText::EscapeMarkup(shown.Title()));
    if (Grid != nullptr && RewardPref != nullptr) {
        MailAttachments::FillSlots(
            shown, *Grid, *RewardPref, [&shown](GameObject* slot, std::size_t i) {
                // Here the icon goes on the slot's own sprite, unlike the detail panel, which uses
                // a child named "icon".
                MailAttachments::SetIcon(shown.KindOf(i), shown.ItemID()[i],
                                         slot->GetComponent<platform::ui::UiSprite>());
                // The count label is expected on the slot's first child, so a slot without
                // children keeps its icon and skips the count. An attachment with no matching
                // count reads "0".
                if (slot->GetTransform()->ChildCount() == 0)
                    return;
                if (auto* label = slot->GetTransform()
                                      ->GetChild(0)
                                      ->GetGameObject()
                                      ->GetComponent<platform::ui::UiLabel>())
                    label->SetText(
                        std::to_string(i < shown.ItemCount().size() ? shown.ItemCount()[i] : 0));
            });
    }
    platform::WeakRef<MailItemLogic> self = this;
    // Setting the new watch disposes the one before it, so a cell moved from mail A to mail B no
    // longer reacts to A.
    _readWatch.SetDisposable(shown.IsRead()->Subscribe([self](bool read) {
        if (self)
            self->ShowRead(read);
    }));
}

// Delete button and attachments trade places: an unread mail shows its attachments and no delete
// button, a read one the reverse.
void MailItemLogic::ShowRead(bool read) {
    if (BtnDelete != nullptr)
        BtnDelete->SetActive(read);
    if (Grid != nullptr)
        Grid->GetGameObject()->SetActive(!read);
    if (TxtTitle != nullptr) {
        // The style goes on first, so that the gray of a read mail is set after it and stays. For
        // an unread mail the style alone decides the look.
        UI::UIStyleForOX::Instance().ApplyTo(*TxtTitle, UI::UIStyleType::GeneralTitle);
        if (read)
            TxtTitle->SetColor(ColorTextGray);
    }
    // Tints the icon and its background in both states, so a cell that goes from a read mail to an
    // unread one turns white again.
    const platform::Color tint = read ? ColorIconGray : platform::Color{1, 1, 1, 1};
    for (platform::ui::UiSprite* sprite : {Icon, IconBg}) {
        if (sprite != nullptr)
            sprite->SetColor(tint);
    }
}

}  // namespace Orvex::Mail
