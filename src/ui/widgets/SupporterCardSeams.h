// SupporterCardSeams: what the supporter cards, the supporter detail and the tavern reach of areas
// built later: the skill widget, the supporter-artifact and god-word requests, the artifact equip
// menu's set-up, the detail view's browsing order, the guides and the bottom bar. Until an area installs its entry, a call logs the entry's
// name and sends nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Task.h"

namespace platform {
class GameObject;
}
namespace Orvex::Message {
class TavernMsg;
}
namespace Orvex::Data {
class SupporterData;
}
namespace Orvex::UI {
class MenuBase;
}

namespace Orvex::Supporters {

struct SupporterCardSeams {
    // SkillBox.SetDescription on the skill widget's object: the skill of that id at a level, no
    // click action; id 0 clears it.
    std::function<void(platform::GameObject* widget, std::uint32_t skillId, std::uint32_t level)>
        SkillBoxSetDescription;
    // "Tavern/EquipSupporterArtifact": artifact id 0 takes the slot's artifact off.
    std::function<void(std::uint32_t supporterId, std::uint32_t artifactId, std::uint32_t slot)>
        RequestEquipSupporterArtifact;
    // "Tavern/ActiveSupporterGodWord", applied before the reply is handed over.
    std::function<platform::Task<Message::TavernMsg>(std::uint32_t supporterId)>
        RequestActiveSupporterGodWord;
    // EquipSupporterArtifactMenu.Init(supporter, slot) on the opened menu.
    std::function<void(UI::MenuBase* menu, std::shared_ptr<Data::SupporterData> supporter,
                       std::uint32_t slot)>
        EquipSupporterArtifactMenuInit;
    // SupporterDetailMenuLogic.InitOrder with the tavern's all-supporter order, on the opened menu.
    std::function<void(UI::MenuBase* detail)> InitDetailOrder;
    // SupporterDetailMenuLogic.InitOrder(order) on the opened menu.
    std::function<void(UI::MenuBase* detail, const std::vector<std::uint32_t>& order)>
        InitDetailOrderWith;
    // SkillBox.SetLevelUpDescription: the change of the skill of that id from one level to the next.
    std::function<void(platform::GameObject* widget, std::uint32_t skillId, std::uint32_t from,
                       std::uint32_t to)>
        SkillBoxSetLevelUpDescription;
    // Makes the widget's object a SkillBox from its parts (SkillIcon, SkillName, UnlockHint) that a
    // finger holds to read the skill's description.
    std::function<void(platform::GameObject* widget)> SkillBoxAttach;
    // SkillBox enabled, or disabled showing `hint` (the widget's own lock look).
    std::function<void(platform::GameObject* widget, bool enabled, const std::string& hint)>
        SkillBoxSetEnabled;
    // GuideManager2.isGuideFinished and TriggerGuide.
    std::function<bool(std::int32_t guideId)> IsGuideFinished;
    std::function<void(std::int32_t guideId)> TriggerGuide;
    // The bottom bar: whether it exists, and a click on its character button.
    std::function<bool()> BottomBarExists;
    std::function<void()> BottomBarCharacterClick;

    static SupporterCardSeams& Current();
    static void Reset();
    // Logs that the named entry is not installed.
    static void Skipped(std::string_view name);

    // The skill widget's calls through the entries above, each logged by name when missing; a
    // missing widget does nothing.
    static void ShowSkill(platform::GameObject* widget, std::uint32_t skillId, std::uint32_t level);
    static void SetSkillEnabled(platform::GameObject* widget, bool enabled,
                                const std::string& hint);
    static void ShowSkillLevelUp(platform::GameObject* widget, std::uint32_t skillId,
                                 std::uint32_t from, std::uint32_t to);
};

}  // namespace Orvex::Supporters
