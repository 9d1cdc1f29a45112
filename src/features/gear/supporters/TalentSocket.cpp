/*
 * Switches a slot's two backgrounds and its icon from a skill id and a locked flag, choosing the
 * icon's sprite by skill level.
 */
#include "features/gear/supporters/TalentSocket.h"

#include "data/gear/InheritTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiSprite.h"

namespace Orvex::Supporters {

// Each reference is copied together with the source's own object, the root it is resolved against.
TalentSocket::TalentSocket(const TalentSocket& other) : Flint::FlintBehaviour(other) {
    _bgEmpty.CopyFrom(other._bgEmpty, other.GetGameObject());
    _bgLocked.CopyFrom(other._bgLocked, other.GetGameObject());
    _icon.CopyFrom(other._icon, other.GetGameObject());
}

std::string TalentSocket::IconOf(std::uint32_t skillId) {
    switch (Config::InheritTable::GetSkillLevel(skillId)) {
        case 2:
            return "Gem5";
        case 3:
            return "Gem4";
        default:
            return "Gem3";
    }
}

// The empty background stays active under an open slot's icon. A hidden icon keeps its old sprite
// name, which is set again before it is next shown.
void TalentSocket::SetDescription(std::uint32_t skillId, bool locked) {
    const platform::GameObject* owner = GetGameObject();
    if (auto* go = _bgLocked.Get(owner))
        go->SetActive(locked);
    if (auto* go = _bgEmpty.Get(owner))
        go->SetActive(!locked);
    auto* icon = _icon.Get(owner);
    if (!icon)
        return;
    const bool shown = !locked && skillId != 0;
    icon->GetGameObject()->SetActive(shown);
    if (shown)
        icon->SetSpriteName(IconOf(skillId));
}

}  // namespace Orvex::Supporters
