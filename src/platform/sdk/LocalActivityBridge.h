// LocalActivityBridge: the stand-in for the Android activity. It records every call, and Answer
// delivers an answer by name to the scene object that the activity's listener registration named,
// as the Android side would (tests answer "CheckResult" with it). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/IActivityBridge.h"

namespace platform::sdk {

class LocalActivityBridge : public IActivityBridge {
public:
    // The listener-registration method: its one argument names the scene object answers go to.
    static constexpr const char* RegisterListenerMethod = "setMessageReceiver";

    struct CallRecord {
        std::string Method;
        std::vector<std::string> Arguments;
        bool Static = false;
    };

    static LocalActivityBridge& Instance();
    static IActivityBridge& Current();  // the bridge in use: this stand-in unless one is installed
    static void Install(IActivityBridge* bridge);

    std::string Call(const std::string& method, const std::vector<std::string>& arguments) override;
    std::string CallStatic(const std::string& method,
                           const std::vector<std::string>& arguments) override;

    const std::vector<CallRecord>& Calls() const { return _calls; }
    int CountCalls(const std::string& method) const;
    void Clear();
    const std::string& Receiver() const { return _receiver; }
    // Sends `operation` with the text to the registered object; false when it is not in the scenes.
    bool Answer(const std::string& operation, const std::string& text);

private:
    std::vector<CallRecord> _calls;
    std::string _receiver;
};

}  // namespace platform::sdk
