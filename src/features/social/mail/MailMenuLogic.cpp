/*
 * Runs the open mail menu over the mail collection in UserData. Init fetches pending mail before
 * the base menu goes on, OnAwake finds the widgets, and onStart wires the list, the read watches
 * and the collect button, so it relies on OnAwake. Clicks go out as requests; an accepted reply
 * changes the collection, and the list observing it comes back to BuildList, which refreshes the
 * entries, the empty hint and both one-key buttons. Callbacks that touch the menu hold a weak
 * reference and check it first.
 */
#include "features/social/mail/MailMenuLogic.h"

#include <algorithm>
#include <any>
#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "Messages/MailRewardMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "features/social/mail/MailDetail.h"
#include "features/social/mail/MailItemLogic.h"
#include "features/social/mail/MailRequests.h"
#include "features/social/mail/UserMailView.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/UIWrapContentExtension.h"
#include "ui/widgets/CaptionLooks.h"

namespace Orvex::Mail {
namespace {

using platform::GameObject;

bool AnyFlag(const std::pair<bool, bool>& flags) {
    return flags.first || flags.second;
}

}  // namespace

std::vector<std::shared_ptr<Data::MailData>> MailMenuLogic::Sorted() {
    std::vector<std::shared_ptr<Data::MailData>> mails;
    // Without a collection the result is an empty list. Empty entries are dropped because the
    // comparison below dereferences both pointers.
    if (const auto& all = Data::UserData::Instance().Mails()) {
        for (const auto& mail : *all) {
            if (mail)
                mails.push_back(mail);
        }
    }
    // Send times 5, 9, 5 come out as 9 and then the two fives as they stood. Only the copied
    // pointers move; the collection itself is not reordered.
    std::stable_sort(mails.begin(), mails.end(),
                     [](const auto& a, const auto& b) { return a->SendTime() > b->SendTime(); });
    return mails;
}

platform::Routine MailMenuLogic::Init() {
    platform::WeakRef<MailMenuLogic> self = this;
    auto& flags = Data::GameManager::IsNewMail();
    if (AnyFlag(flags.Value())) {
        // Lowered before the request goes out, so a push that arrives during the wait raises the
        // flags again instead of being wiped afterwards.
        flags.SetValue({false, false});
        // Shared with the callback, which may still run after this routine has ended because its
        // menu is gone; a plain local would dangle then.
        auto fetched = std::make_shared<bool>(false);
        if (auto* rest = Net::OXRestClient::Instance()) {
            Mail::GetAllMail(*rest, [fetched](const auto&) { *fetched = true; });
            // A failed fetch ends in the retry-or-logout dialog; the menu waits for its answer.
            while (self && !*fetched)
                co_await platform::NextFrame{};
        }
        // The menu can be destroyed during the wait, and the base Init must not run on a dead
        // object.
        if (!self)
            co_return;
    }
    co_await UI::MenuBase::Init();
}

void MailMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    ItemPref = root->Find("ItemPref");
    if (GameObject* detail = root->Find("MailDetail"))
        MailDetail = detail->GetComponent<Mail::MailDetail>();
    BtnOneKeyGet = root->Find("BtnOneKeyGet");
    BtnOneKeyDelete = root->Find("BtnOneKeyDelete");
    if (GameObject* list = root->Find("Sv/Content"))
        UIWrapContentEx = list->GetComponent<UI::UIWrapContentExtension>();
    _noMail = root->Find("NoMail");
    _btnReturn = root->Find("BtnReturn");
}

void MailMenuLogic::onStart() {
    UI::MenuBase::onStart();
    if (MailDetail != nullptr)
        MailDetail->GetGameObject()->SetActive(false);
    if (ItemPref != nullptr)
        ItemPref->SetActive(false);
    platform::WeakRef<MailMenuLogic> self = this;
    // Only notes that the flags are up. Update sends the request, so several raises within one
    // frame cost a single fetch.
    _subscriptions.Add(Data::GameManager::IsNewMail().Subscribe([self](std::pair<bool, bool> f) {
        if (self)
            self->_isNewMail = AnyFlag(f);
    }));
    if (UIWrapContentEx != nullptr) {
        UIWrapContentEx->_pref = ItemPref;
        UIWrapContentEx->Init(
            [self](GameObject* row) {
                auto* cell = row->GetComponent<MailItemLogic>();
                if (!self || cell == nullptr)
                    return;
                // The handler receives the cell and reads its mail at click time, so a row reused
                // for another mail needs no new wiring.
                cell->OnItemClicked = [self](MailItemLogic* c) {
                    if (self)
                        self->OnItemClicked(c);
                };
                cell->BtnDeleteClicked = [self](MailItemLogic* c) {
                    if (self)
                        self->DeleteOneOpennedMail(c);
                };
            },
            [](GameObject* row, const std::any& entry) {
                // any_cast throws on any other type, so BuildList has to go on storing exactly
                // this shared pointer type.
                if (auto* cell = row->GetComponent<MailItemLogic>())
                    cell->Init(std::any_cast<std::shared_ptr<Data::MailData>>(entry));
            },
            [self] { return self ? self->BuildList() : std::vector<std::any>{}; });
        UIWrapContentEx->Observe(*Data::UserData::Instance().Mails());
    }
    const auto& mails = Data::UserData::Instance().Mails();
    // Covers the unread mails already held; those that arrive while the menu is open get their
    // watch from the add subscription below.
    for (const auto& mail : *mails) {
        if (mail && !mail->IsRead()->Value())
            WatchRead(mail);
    }
    _subscriptions.Add(mails->ObserveAdd().Subscribe([self](const auto& added) {
        if (self && added.Value)
            self->WatchRead(added.Value);
    }));
    if (MailDetail != nullptr)
        MailDetail->BtnGetClicked = [self] {
            if (self && self->MailDetail)
                self->OpenOneMail(self->MailDetail->MailData);
        };
}

std::vector<std::any> MailMenuLogic::BuildList() {
    // Sorted first, because the empty hint and the returned entries are both taken from
    // _mailDatas.
    _mailDatas = Sorted();
    CheckOneKeyGetBtn();
    CheckOneKeyDeleteBtn();
    if (_noMail != nullptr)
        _noMail->SetActive(_mailDatas.empty());
    return std::vector<std::any>(_mailDatas.begin(), _mailDatas.end());
}

void MailMenuLogic::WatchRead(const std::shared_ptr<Data::MailData>& mail) {
    platform::WeakRef<MailMenuLogic> self = this;
    // An id that is added again first loses its old watch, so it never has two subscriptions in
    // the map.
    DropWatch(mail->ID());
    _isReadDis[mail->ID()] = mail->IsRead()->Subscribe([self](bool) {
        if (!self)
            return;
        self->CheckOneKeyGetBtn();
        self->CheckOneKeyDeleteBtn();
    });
}

void MailMenuLogic::DropWatch(std::uint32_t id) {
    // An id without a watch is ignored. That is normal: a mail already read when the menu started
    // was never given one.
    if (auto it = _isReadDis.find(id); it != _isReadDis.end()) {
        it->second.Dispose();
        _isReadDis.erase(it);
    }
}

void MailMenuLogic::OnBtnClick(GameObject* btn) {
    UI::MenuBase::OnBtnClick(btn);
    if (btn == nullptr)
        return;
    if (btn == _btnReturn)
        unpopMe();
    else if (btn == BtnOneKeyDelete)
        DeleteAllOpennedMails();
    else if (btn == BtnOneKeyGet)
        OpenAllMail();
}

void MailMenuLogic::Update() {
    if (!_isNewMail)
        return;
    // Cleared before sending, so one raise gives one request and not one per frame until the reply
    // comes.
    _isNewMail = false;
    if (auto* rest = Net::OXRestClient::Instance())
        Mail::GetAllMail(*rest, [](const auto&) {
            // Runs only after a successful fetch, so a failed one leaves the flags up. The write
            // also reaches the subscription from onStart, which sets _isNewMail to false.
            Data::GameManager::IsNewMail().SetValue({false, false});
        });
}

void MailMenuLogic::OnDestroy() {
    // The flags and the mails live on after the menu, so their subscriptions have to be ended
    // here.
    _subscriptions.Dispose();
    for (auto& [id, watch] : _isReadDis)
        watch.Dispose();
    _isReadDis.clear();
}

void MailMenuLogic::CheckOneKeyGetBtn() {
    UserMailView mails;
    // OpenAllMail asks the box the same question before it sends, so the button's look and its
    // effect follow one rule.
    const bool any = Data::MailBox(mails).CanOpenAll();
    if (BtnOneKeyGet == nullptr)
        return;
    if (any) {
        UI::ColourBigButton(BtnOneKeyGet);
    } else {
        UI::GreyButton(BtnOneKeyGet);
    }
}

void MailMenuLogic::CheckOneKeyDeleteBtn() {
    UserMailView mails;
    const bool any = Data::MailBox(mails).CanDeleteAll();
    if (BtnOneKeyDelete == nullptr)
        return;
    if (any) {
        UI::ColourBigButton(BtnOneKeyDelete);
    } else {
        UI::GreyButton(BtnOneKeyDelete);
    }
}

void MailMenuLogic::OnItemClicked(MailItemLogic* cell) {
    if (cell == nullptr || !cell->MailItemData)
        return;
    // The detail opens for both kinds of mail. One with attachments is not opened on the server
    // here; that waits for the detail's collect button.
    if (MailDetail != nullptr)
        MailDetail->Init(cell->MailItemData);
    // Reading a mail without attachments is what marks it read.
    if (!cell->MailItemData->HasAttachments())
        OpenOneMail(cell->MailItemData);
}

void MailMenuLogic::OpenOneMail(const std::shared_ptr<Data::MailData>& mail) {
    if (!mail || mail->IsRead()->Value())
        return;
    if (auto* rest = Net::OXRestClient::Instance())
        Mail::OpenMail(*rest, 1, mail->ID(), [](const Message::MailRewardMsg& reply) {
            Flint::FlintLog::Log("Mail/Open: " + reply.ShortDebugString());
        });
}

void MailMenuLogic::OpenAllMail() {
    UserMailView mails;
    if (!Data::MailBox(mails).CanOpenAll())
        return;
    if (auto* rest = Net::OXRestClient::Instance())
        Mail::OpenMail(*rest, 0, 0, {});
}

void MailMenuLogic::DeleteOneOpennedMail(MailItemLogic* cell) {
    if (cell == nullptr || !cell->MailItemData)
        return;
    // Holds the mail by its own pointer, so the checks below don't depend on what the cell shows.
    const auto mail = cell->MailItemData;
    if (!mail->IsRead()->Value()) {
        UI::KZExtensions::PopFloatingBar(UI::TranslationManager::GetTransResultById(kOnlyReadText));
        return;
    }
    platform::WeakRef<MailMenuLogic> self = this;
    const std::uint32_t id = mail->ID();
    if (auto* rest = Net::OXRestClient::Instance())
        Mail::DeleteMail(*rest, 1, id, [self, id](const Message::CommonMsg& reply) {
            // The mail has left the collection by now and only its watch remains. After a refusal
            // the mail stays, and so does the watch.
            if (self && reply.success())
                self->DropWatch(id);
        });
}

void MailMenuLogic::DeleteAllOpennedMails() {
    UserMailView mails;
    if (!Data::MailBox(mails).CanDeleteAll()) {
        UI::KZExtensions::PopFloatingBar(
            UI::TranslationManager::GetTransResultById(kNothingToDeleteText));
        return;
    }
    // Checked before the list is switched off, since without a client no reply would come to
    // switch it on again.
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    // The list is rebuilt once after the reply, not once per removed mail.
    if (UIWrapContentEx != nullptr)
        UIWrapContentEx->SetEnabled(false);
    platform::WeakRef<MailMenuLogic> self = this;
    Mail::DeleteMail(*rest, 0, 0, [self](const Message::CommonMsg& reply) {
        if (!self)
            return;
        // Done before success is looked at, so a refusal also gives the list back. OnCountChanged
        // then catches up with the removals made while it was disabled.
        if (self->UIWrapContentEx != nullptr) {
            self->UIWrapContentEx->SetEnabled(true);
            self->UIWrapContentEx->OnCountChanged();
        }
        if (!reply.success())
            return;
        // Ids are gathered first because DropWatch erases from the map this loop walks. With
        // watches on 3, 5 and 8 and only mail 5 still held, 3 and 8 are dropped.
        std::vector<std::uint32_t> gone;
        for (const auto& [id, watch] : self->_isReadDis) {
            if (!Data::FindFirst(Data::UserData::Instance().Mails(),
                                 [id](const Data::MailData& m) { return m.ID() == id; }))
                gone.push_back(id);
        }
        for (std::uint32_t id : gone)
            self->DropWatch(id);
    });
}

}  // namespace Orvex::Mail
