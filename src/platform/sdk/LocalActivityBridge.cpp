#include "platform/sdk/LocalActivityBridge.h"

#include <algorithm>
#include <any>

#include "platform/engine/GameObject.h"

namespace platform::sdk {

namespace {
IActivityBridge* installed = nullptr;
}

LocalActivityBridge& LocalActivityBridge::Instance() {
    static LocalActivityBridge bridge;
    return bridge;
}

IActivityBridge& LocalActivityBridge::Current() {
    return installed != nullptr ? *installed : Instance();
}

void LocalActivityBridge::Install(IActivityBridge* bridge) {
    installed = bridge;
}

std::string LocalActivityBridge::Call(const std::string& method,
                                      const std::vector<std::string>& arguments) {
    _calls.push_back({method, arguments, false});
    if (method == RegisterListenerMethod && !arguments.empty())
        _receiver = arguments.front();
    return {};
}

std::string LocalActivityBridge::CallStatic(const std::string& method,
                                            const std::vector<std::string>& arguments) {
    _calls.push_back({method, arguments, true});
    return {};
}

int LocalActivityBridge::CountCalls(const std::string& method) const {
    return static_cast<int>(std::count_if(_calls.begin(), _calls.end(),
                                          [&](const CallRecord& c) { return c.Method == method; }));
}

void LocalActivityBridge::Clear() {
    _calls.clear();
    _receiver.clear();
}

bool LocalActivityBridge::Answer(const std::string& operation, const std::string& text) {
    GameObject* target = _receiver.empty() ? nullptr : GameObject::FindInScenes(_receiver);
    if (target == nullptr)
        return false;
    target->SendMessage(operation, std::any(text));
    return true;
}

}  // namespace platform::sdk
