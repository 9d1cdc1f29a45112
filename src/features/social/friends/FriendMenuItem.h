// FriendMenuItem: a row of the friends menu in one of three forms: a related player (online state
// or time since the last login, intimacy, heart of a mutual friend, greeting button), an entry of
// the greeting log (its text and age, a greeting button for entries of others), or a searched or
// suggested player (mood and a follow button that follows the relation). It raises its greeting,
// follow and portrait events for the menu and sends the follow itself. Player texts are escaped.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "DataStructs/SimpleUserData.pb.h"
#include "platform/base/DateTime.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Coroutine.h"
#include "platform/rx/CompositeDisposable.h"

namespace platform::ui {
class UiLabel;
}
namespace Orvex::Data {
class FriendData;
class FriendInteractionData;
}  // namespace Orvex::Data

namespace Orvex::Friends {

class FriendMenuItem : public platform::Behaviour {
public:
    static inline const char* const BTNGREETING = "btnGreeting";
    static inline const char* const BTNSEND = "btnSend";
    static inline const char* const BTNFOLLOW = "btnFollow";
    static inline const char* const BTNGET = "btnGet";

    FriendMenuItem() = default;
    FriendMenuItem(const FriendMenuItem& other) : platform::Behaviour(other) {}
    PLATFORM_CLONABLE(FriendMenuItem)

    void Start() override;
    void OnDestroy() override;

    void Init(std::shared_ptr<Data::FriendData> f);
    void Init(std::shared_ptr<Data::FriendInteractionData> a);
    void Init(const Data::SimpleUserData& d);
    void Enable();
    void DisableBtnGreet();
    void EnableBtnGreet();
    std::string GetLeaveTime();
    std::string GetMessageTime() const;
    static std::string ParseActionParam(const Data::FriendInteractionData& a);
    void AddClickEvent();
    std::uint32_t FriendID() const { return _simpleUserData.id(); }

    // The absence shown for `elapsed` seconds since the last login: the number and the unit's text
    // id. Online: no number and 10433; past 360 days always "1" year.
    static std::pair<std::string, std::int32_t> LeaveTime(bool online, float elapsed);
    // The age of an interaction `seconds` old: days, hours, minutes from six on, else "刚刚".
    static std::string MessageTime(std::int64_t seconds);

    std::function<void(FriendMenuItem*)> BtnGreetingClickedEvent;
    std::function<void(FriendMenuItem*)> BtnSendClickedEvent;
    std::function<void(FriendMenuItem*)> BtnFollowClickedEvent;
    std::function<void(FriendMenuItem*)> BtnIconClickedEvent;

    std::shared_ptr<Data::FriendData> FriendData;
    Data::SimpleUserData _simpleUserData;
    std::shared_ptr<Data::FriendInteractionData> _interactionData;
    double _lastLoginTime = 0;  // seconds on the tick scale, 0 without a last login
    platform::DateTime _actionTime;
    std::map<std::string, platform::GameObject*> _btns;

protected:
    void SetText(const std::map<std::string, std::string>& values);

private:
    void OnBtnFollowClicked();
    void ShowCommon(const Data::SimpleUserData& d);
    void SetFollowLook(std::uint32_t relation);
    platform::ui::UiLabel* LabelOf(const std::string& child);
    platform::Routine CountLeaveTime();
    platform::Routine CountTime();
    void Restart(platform::Coroutine& handle, platform::Routine routine);

    platform::rx::CompositeDisposable _disposable;
    std::map<std::string, platform::ui::UiLabel*> _labelCache;
    platform::Coroutine _leaveTimer;
    platform::Coroutine _messageTimer;
};

}  // namespace Orvex::Friends
