// The status list operations of Person: listing, the removal of one status and the clearing of all
// at death, reuse and battle resets.
#include <algorithm>
#include <memory>
#include <vector>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/statuses/PersonEffect.h"
#include "battle/statuses/StatusBase.h"
#include "battle/statuses/StatusParams.h"
#include "framework/FlintLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {

// Ended statuses wait one frame before they are freed: the Destroy that ended one (and whatever
// called it) may still be running in it.
struct EndedStatuses {
    std::vector<std::shared_ptr<StatusBase>> pending;
    platform::Coroutine drain;
};

EndedStatuses& Ended() {
    static EndedStatuses* ended = [] {
        auto* made = new EndedStatuses();
        // A fresh world has stopped the drain, and its routine handles start again.
        platform::Engine::Instance().AddResetHook([made] {
            made->pending.clear();
            made->drain = {};
        });
        return made;
    }();
    return *ended;
}

platform::Routine DrainNextFrame() {
    co_await platform::NextFrame{};
    auto freed = std::move(Ended().pending);
    Ended().pending.clear();
}

void FreeNextFrame(std::shared_ptr<StatusBase> status) {
    auto& ended = Ended();
    ended.pending.push_back(std::move(status));
    if (!ended.drain.IsRunning())
        ended.drain = platform::RoutineRunner::Main().StartCoroutine(DrainNextFrame());
}

}  // namespace

void Person::AddStatus(std::shared_ptr<StatusBase> status) {
    if (status != nullptr)
        _allStatus.push_back(std::move(status));
}

void Person::RemoveStatus(StatusBase* status) {
    platform::rx::MessageBroker::Default().Publish(MessageParamStatusRemove{this, status});
    const auto it = std::find_if(_allStatus.begin(), _allStatus.end(),
                                 [status](const auto& s) { return s.get() == status; });
    if (it == _allStatus.end())
        return;
    auto removed = std::move(*it);
    _allStatus.erase(it);
    FreeNextFrame(std::move(removed));
}

void Person::ReportSecondStatus(const std::type_info& type) const {
    Flint::FlintLog::LogErrorForamt("actor {0} carries more than one status of class {1}",
                                    GetGameObject()->Name(), StatusParams::ClassName(type));
}

void Person::RemoveAllStatus() {
    if (_personEffect)
        _personEffect->DestroyAll();
    const auto statuses = _allStatus;
    for (const auto& status : statuses)
        status->Destroy();
    _allStatus.clear();
}

}  // namespace Orvex::Data
