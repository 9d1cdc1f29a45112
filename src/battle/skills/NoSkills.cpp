/*
 * Keeps an actor's slot list without any skill behind it. Install registers a maker that builds
 * one such set per request; afterwards ChangeSkill and AddSkill alter the slots, while UseSkill
 * refuses every cast.
 */
#include "battle/skills/NoSkills.h"

#include "battle/actors/BattleServices.h"
#include "framework/FlintLog.h"

namespace Orvex::Data {

namespace {

bool Filled(const std::shared_ptr<PersonSkillData>& entry) {
    return entry != nullptr && entry->ID != 0;
}

}  // namespace

NoSkills::NoSkills(const SkillList& skills) {
    // An empty entry still takes a slot here, so slot numbers match list positions; AddSkill, by
    // contrast, drops one.
    for (const auto& entry : skills)
        _slots.push_back(Filled(entry) ? entry : nullptr);
}

void NoSkills::Install() {
    BattleServices::InstallMakeSkills([](PersonSkill&, const SkillList& skills, bool, bool,
                                         bool) -> std::unique_ptr<IPersonSkills> {
        // A function-local static is initialised once, so the warning appears for the first set
        // only.
        static const bool logged = [] {
            Flint::FlintLog::LogWarning(
                "the skill classes are not built: actors keep their skill slots and cast nothing");
            return true;
        }();
        (void)logged;
        return std::make_unique<NoSkills>(skills);
    });
}

bool NoSkills::UseSkill(int) {
    return false;
}

void NoSkills::ChangeSkill(const std::shared_ptr<PersonSkillData>& entry, int index) {
    // An index past the end is ignored; the list is not grown.
    if (index < 0 || index >= SkillCount())
        return;
    _slots[static_cast<std::size_t>(index)] = Filled(entry) ? entry : nullptr;
}

void NoSkills::AddSkill(const std::shared_ptr<PersonSkillData>& entry) {
    if (Filled(entry))
        _slots.push_back(entry);
}

std::uint32_t NoSkills::SlotId(int index) const {
    if (index < 0 || index >= SkillCount())
        return 0;
    const auto& slot = _slots[static_cast<std::size_t>(index)];
    return slot ? slot->ID : 0;
}

}  // namespace Orvex::Data
