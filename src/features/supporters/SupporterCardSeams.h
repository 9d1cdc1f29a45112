// SupporterCardSeams: what the supporter cards and the supporter detail reach of areas built later:
// the skill widget, the supporter-artifact and god-word requests, the artifact equip menu's set-up
// and the detail view's browsing order. Until an area installs its entry, a call logs the entry's
// name and sends nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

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

    static SupporterCardSeams& Current();
    static void Reset();
    // Logs that the named entry is not installed.
    static void Skipped(std::string_view name);
};

}  // namespace Orvex::Supporters
