// The developer's test harness of the asynchronous machinery: the reactive REST client against the
// harness's test server (DevToolSettings), the socket manager, reactive properties and subjects,
// routines and asynchronous loads. Each test writes what it sees to the engine log and, when the
// component's object carries a label, appends it there. Every frame it writes one long line to the
// framework log; destroyed, it stops the socket manager. Started by hand in test scenes.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform::ui {
class UiLabel;
}
namespace Orvex::Message {
class LoginMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXTCPManager;
}  // namespace Orvex::Net

namespace Orvex::Debug {

// The socket login request (command 1) with the developer's test token (DevToolSettings), its reply
// to callback; without a token, one error line and nothing sent. The token is never logged.
void GetFriendList(Net::OXTCPManager& socket,
                   std::function<void(const std::shared_ptr<Message::LoginMsg>&)> callback);

class FieldTest final : public platform::Behaviour {
public:
    static constexpr const char* TestCharacterId = "5";

    platform::WeakRef<platform::ui::UiLabel> txtLog;  // the object's own label, if any
    platform::rx::ReactiveProperty<double> digi{0.0};

    // The per-frame line: "这是" and "测试" 44 times, 90 characters.
    static std::string FrameLine();

    void Log(const std::string& msg);
    void LogError(std::exception_ptr ex);

    void observeTest();
    void restTest();
    void restTest2();
    void networkTest();
    void reactivePropertyTest();
    void coTest();
    void asyncTest();

    platform::Routine AsyncA(std::string str);
    platform::Routine AsyncB(std::string str);
    platform::Routine MyCo(std::int32_t param);

protected:
    void Awake() override;
    static platform::Routine RunA(platform::WeakRef<FieldTest> self);
    static platform::Routine RunB(platform::WeakRef<FieldTest> self);
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Orvex::Debug
