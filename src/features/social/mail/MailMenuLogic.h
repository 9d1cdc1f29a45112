// MailMenuLogic: the mail menu ("MailMenu"): the player's mails newest first in a wrapping list,
// the detail of the clicked one, collect-all and delete-all. It fetches new mail when the new-mail
// flags are up at opening and whenever push 17 raises them while it is open, and it changes the
// mails only through UserData.Mails and the three mail requests.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Data {
class MailData;
}
namespace Orvex::UI {
class UIWrapContentExtension;
}

namespace Orvex::Mail {

class MailDetail;
class MailItemLogic;

class MailMenuLogic : public UI::MenuBase {
public:
    static constexpr std::int32_t kOnlyReadText = 1051;          // "只能删除已读邮件"
    static constexpr std::int32_t kNothingToDeleteText = 10502;  // "没有可删除的邮件"

    MailMenuLogic() = default;
    MailMenuLogic(const MailMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(MailMenuLogic)

    platform::Routine Init() override;
    void OnAwake() override;
    void onStart() override;
    void OnBtnClick(platform::GameObject* btn) override;
    void Update() override;
    void OnDestroy() override;

    void OnItemClicked(MailItemLogic* cell);
    void OpenOneMail(const std::shared_ptr<Data::MailData>& mail);
    void OpenAllMail();
    void DeleteOneOpennedMail(MailItemLogic* cell);
    void DeleteAllOpennedMails();
    void CheckOneKeyGetBtn();
    void CheckOneKeyDeleteBtn();

    // Widgets, found by name when the menu wakes.
    platform::GameObject* ItemPref = nullptr;  // cell template, hidden
    Mail::MailDetail* MailDetail = nullptr;
    platform::GameObject* BtnOneKeyGet = nullptr;
    platform::GameObject* BtnOneKeyDelete = nullptr;
    UI::UIWrapContentExtension* UIWrapContentEx = nullptr;
    platform::GameObject* _noMail = nullptr;
    platform::GameObject* _btnReturn = nullptr;

    std::vector<std::shared_ptr<Data::MailData>> _mailDatas;       // as listed
    std::map<std::uint32_t, platform::rx::Disposable> _isReadDis;  // by mail id
    bool _isNewMail = false;

    // UserData.Mails newest first; equal send times keep the collection's order.
    static std::vector<std::shared_ptr<Data::MailData>> Sorted();

private:
    void WatchRead(const std::shared_ptr<Data::MailData>& mail);
    void DropWatch(std::uint32_t id);
    std::vector<std::any> BuildList();

    platform::rx::CompositeDisposable _subscriptions;
};

}  // namespace Orvex::Mail
