/*
 * Keeps one subscription to the system-unlock bits and reruns the hide check on each change it
 * reports and on each enable. The nearest RedPointHelper supplies the conditions and
 * RedPointManager says which of them are active.
 */
#include "features/activities/ActivityRedPointCheck.h"

#include <algorithm>

#include "data/progression/SystemUnlockConfigTable.h"
#include "platform/engine/GameObject.h"
#include "state/model/UserData.h"
#include "ui/widgets/RedPointHelper.h"
#include "ui/widgets/RedPointManager.h"

namespace Orvex::Activities {

void ActivityRedPointCheck::Awake() {
    Watch();
}

void ActivityRedPointCheck::Watch() {
    // Awake and OnEnable both come here; the flag keeps the second call from adding another
    // subscription.
    if (_watching)
        return;
    _watching = true;
    // Looked up before subscribing, because the handler runs Check, which reads _helper.
    _helper = GetGameObject()->GetComponentInParent<UI::RedPointHelper>(true);
    platform::WeakRef<ActivityRedPointCheck> self = this;
    _watch = Data::UserData::Instance().SystemUnlock()->Subscribe([self](std::int64_t bits) {
        if (!self)
            return;
        self->_unlocked = Config::SystemUnlockConfigTable::IsSystemUnlocked(
            bits, Config::SystemUnlockType::Activity);
        self->Check();
    });
}

void ActivityRedPointCheck::OnEnable() {
    Watch();
    Check();
}

void ActivityRedPointCheck::Check() {
    if (_unlocked)
        return;
    std::vector<Data::RedPointCondition> asked;
    if (_helper) {
        for (Data::RedPointCondition c : _helper->Conditions()) {
            if (std::find(_conditions.begin(), _conditions.end(), c) == _conditions.end())
                asked.push_back(c);
        }
    }
    auto* manager = UI::RedPointManager::Instance();
    // If the helper lists A, B and C and _conditions holds A, an active B or C keeps the object; a
    // missing helper or manager counts as nothing active.
    if (asked.empty() || manager == nullptr || manager->GetActivated(asked).empty())
        GetGameObject()->SetActive(false);
}

void ActivityRedPointCheck::OnDestroy() {
    _watch.Dispose();
}

}  // namespace Orvex::Activities
