/*
 * Keeps one table of callable entries for the whole program and sends the skill widget's calls
 * through it. Each helper looks its entry up at the moment of the call, so one installed late
 * works from the next call on. The widget is tested first, so a null widget returns without
 * logging anything.
 */
#include "ui/widgets/SupporterCardSeams.h"

#include <string>

#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Supporters {

SupporterCardSeams& SupporterCardSeams::Current() {
    // Built on first use, so code that runs during static initialisation can already install
    // entries.
    static SupporterCardSeams seams;
    return seams;
}

void SupporterCardSeams::Reset() {
    // Assigning a fresh table empties every entry while references to the table stay valid. It
    // destroys the stored callables, so it must not be called from inside one of them.
    Current() = SupporterCardSeams();
}

void SupporterCardSeams::Skipped(std::string_view name) {
    Flint::FlintLog::Log("supporter card seam not installed: " + std::string(name),
                         Flint::FlintLogType::UI);
}

void SupporterCardSeams::ShowSkill(platform::GameObject* widget, std::uint32_t skillId,
                                   std::uint32_t level) {
    if (!widget)
        return;
    if (const auto& seam = Current().SkillBoxSetDescription)
        seam(widget, skillId, level);
    else
        Skipped("SkillBoxSetDescription");
}

void SupporterCardSeams::SetSkillEnabled(platform::GameObject* widget, bool enabled,
                                         const std::string& hint) {
    if (!widget)
        return;
    if (const auto& seam = Current().SkillBoxSetEnabled)
        seam(widget, enabled, hint);
    else
        Skipped("SkillBoxSetEnabled");
}

void SupporterCardSeams::ShowSkillLevelUp(platform::GameObject* widget, std::uint32_t skillId,
                                          std::uint32_t from, std::uint32_t to) {
    if (!widget)
        return;
    if (const auto& seam = Current().SkillBoxSetLevelUpDescription)
        seam(widget, skillId, from, to);
    else
        Skipped("SkillBoxSetLevelUpDescription");
}

// Lists every entry of the struct under the area it belongs to; an entry added to the struct has
// to be added here as well.
ORVEX_SEAM_SLOTS(SupporterCardSeams, SupporterCardSeams::Current(),
                 ("hero", SkillBoxSetDescription, SkillBoxSetLevelUpDescription, SkillBoxAttach,
                  SkillBoxSetEnabled),
                 ("artifacts", RequestEquipSupporterArtifact, EquipSupporterArtifactMenuInit),
                 ("godwords", RequestActiveSupporterGodWord),
                 ("supporters", InitDetailOrder, InitDetailOrderWith),
                 ("guide", IsGuideFinished, TriggerGuide),
                 ("hub", BottomBarExists, BottomBarCharacterClick));

}  // namespace Orvex::Supporters
