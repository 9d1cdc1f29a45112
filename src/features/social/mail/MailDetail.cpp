/*
 * Shows one mail in a panel and follows its read flag. Awake finds the parts, Start wires the
 * clicks, and Init fills texts and slots and then watches the flag if attachments are still
 * waiting. A change of the flag reaches ShowRead, which switches the button's text and tints the
 * sprites gathered while the slots were filled. Collecting the attachments is left to the
 * BtnGetClicked callback.
 */
#include "features/social/mail/MailDetail.h"

#include <string>
#include <utility>

#include "features/social/mail/MailAttachments.h"
#include "features/social/mail/MailItemLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/records/MailData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Mail {
namespace {

using platform::GameObject;

}  // namespace

void MailDetail::Awake() {
    GameObject* root = GetGameObject();
    _title = MailAttachments::Child<platform::ui::UiLabel>(root, "Title");
    _desc = MailAttachments::Child<platform::ui::UiLabel>(root, "Desc");
    _btnGet = root->Find("BtnGet");
    _btnGetText = MailAttachments::Child<platform::ui::UiLabel>(root, "BtnGet/txt");
    _grid = MailAttachments::Child<platform::ui::UiGrid>(root, "Grid");
    _pref = root->Find("Pref");
    _mask = root->Find("Mask");
}

void MailDetail::Start() {
    // The template is hidden itself; FillSlots switches on the clones made from it.
    if (_pref != nullptr)
        _pref->SetActive(false);
    platform::WeakRef<MailDetail> self = this;
    if (_btnGet != nullptr)
        platform::ui::UiEventListener::ReplaceClick(_btnGet, [self] {
            if (!self)
                return;
            // The mail and its flag are looked up at the time of the click, so the handler set
            // here serves whichever mail Init shows later.
            if (self->MailData && self->MailData->IsRead()->Value())
                self->Close();
            else if (self->BtnGetClicked)
                self->BtnGetClicked();
        });
    if (_mask != nullptr)
        platform::ui::UiEventListener::ReplaceClick(_mask, [self] {
            if (self)
                self->Close();
        });
}

void MailDetail::OnDestroy() {
    _readWatch.Dispose();
}

// Hides the panel but keeps the mail, its slots and its watch, so opening the same mail again
// needs no refill.
void MailDetail::Close() {
    GetGameObject()->SetActive(false);
}

void MailDetail::Init(std::shared_ptr<Data::MailData> mail) {
    // Comes before the early return, so a closed panel reappears even for the mail it already
    // holds.
    GetGameObject()->SetActive(true);
    if (!mail || mail == MailData)
        return;
    // Drops the previous mail's watch at once. A read mail returns below without setting a new
    // one, and the old flag would otherwise go on changing this panel.
    _readWatch.SetDisposable(platform::rx::Disposable());
    MailData = std::move(mail);
    const Data::MailData& shown = *MailData;
    if (_title != nullptr)
        _title->SetText(UI::NewUIText::EscapeMarkup(shown.Title()));
    if (_desc != nullptr)
        _desc->SetText(UI::NewUIText::EscapeMarkup(shown.SubTitle()));
    // Holds the sprites of the current mail's slots; the callback below gathers them anew.
    _tinted.clear();
    if (_grid != nullptr && _pref != nullptr) {
        // FillSlots calls this before it returns, so capturing the local reference is enough.
        MailAttachments::FillSlots(
            shown, *_grid, *_pref, [this, &shown](GameObject* slot, std::size_t i) {
                auto* icon = MailAttachments::Child<platform::ui::UiSprite>(slot, "icon");
                MailAttachments::SetIcon(shown.KindOf(i), shown.ItemID()[i], icon);
                for (auto* sprite : {icon, slot->GetComponent<platform::ui::UiSprite>()}) {
                    // Nulls are left out here, which lets ShowRead use the list without checking.
                    if (sprite != nullptr)
                        _tinted.push_back(sprite);
                }
                if (auto* num = MailAttachments::Child<platform::ui::UiLabel>(slot, "num"))
                    num->SetText("x" + std::to_string(i < shown.ItemCount().size()
                                                          ? shown.ItemCount()[i]
                                                          : 0));
                // What the attachment is, under its slot: an icon alone does not say it.
                if (auto* name = MailAttachments::Child<platform::ui::UiLabel>(slot, "name"))
                    name->SetText(MailAttachments::NameOf(shown.KindOf(i), shown.ItemID()[i]));
            });
    }
    // Nothing is left to collect, so the button gets the close text and no watch is set.
    if (shown.IsRead()->Value() || !shown.HasAttachments()) {
        if (_btnGetText != nullptr)
            _btnGetText->SetText(UI::TranslationManager::GetTransResultById(kCloseText));
        return;
    }
    platform::WeakRef<MailDetail> self = this;
    _readWatch.SetDisposable(shown.IsRead()->Subscribe([self](bool read) {
        if (self)
            self->ShowRead(read);
    }));
}

void MailDetail::ShowRead(bool read) {
    if (_btnGetText != nullptr)
        _btnGetText->SetText(
            UI::TranslationManager::GetTransResultById(read ? kCloseText : kGetText));
    // Both states set a color, so sprites turned gray go back to white when the flag is false.
    const platform::Color tint = read ? MailItemLogic::ColorIconGray : platform::Color{1, 1, 1, 1};
    for (platform::ui::UiSprite* sprite : _tinted)
        sprite->SetColor(tint);
}

}  // namespace Orvex::Mail
