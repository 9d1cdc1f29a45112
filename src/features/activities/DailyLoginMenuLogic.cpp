/*
 * Checks a festival's calendar window when its pop-up starts, and either writes both ends into the
 * labels or closes the pop-up. Start finds the row by _activityKey, parses the ends into _stime
 * and _etime, and hands the row to LoadTime only when the present lies between them.
 */
#include "features/activities/DailyLoginMenuLogic.h"

#include "data/activities/ActivityConfigTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"

namespace Orvex::Activities {

void DailyLoginMenuLogic::Start() {
    UI::IDailyLoginMenu::Start();
    auto table = Config::ActivityConfigTable::Instance();
    const auto* entry = table ? table->Contents().Find(_activityKey) : nullptr;
    if (entry == nullptr) {
        Flint::FlintLog::LogError(
            platform::SafeFormat("activityconfig没有key为{0}的配置 ", _activityKey));
        unpopMe();
        return;
    }
    const Config::OneBigActivityConfig& cfg = entry->value();
    if (!platform::DateTime::TryParse(cfg.starttime(), _stime)) {
        Flint::FlintLog::LogError(
            platform::SafeFormat("activityconfig key为{0}的starttime 格式错误", _activityKey));
        unpopMe();
        return;
    }
    if (!platform::DateTime::TryParse(cfg.endtime(), _etime)) {
        Flint::FlintLog::LogError(
            platform::SafeFormat("activityconfig key为{0}的endtime 格式错误", _activityKey));
        unpopMe();
        return;
    }
    // Both comparisons are strict, so a moment equal to _stime or _etime closes the menu.
    const platform::DateTime now = Flint::ClientTime::Now();
    if (_stime < now && now < _etime)
        LoadTime(cfg);
    else
        unpopMe();
}

// The labels show the table's own text, not the parsed times, so a start text X reads "X~"; a
// label that is not there is passed over.
void DailyLoginMenuLogic::LoadTime(const Config::OneBigActivityConfig& cfg) {
    if (platform::GameObject* go = GetGameObject()->Find("sTime")) {
        if (auto* label = go->GetComponent<platform::ui::UiLabel>())
            label->SetText(platform::SafeFormat("{0}~", cfg.starttime()));
    }
    if (platform::GameObject* go = GetGameObject()->Find("eTime")) {
        if (auto* label = go->GetComponent<platform::ui::UiLabel>())
            label->SetText(cfg.endtime());
    }
}

}  // namespace Orvex::Activities
