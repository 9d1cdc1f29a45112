// PlayerDetailBox: the compact card of another player's build inside an opponent slot: name,
// profession, rank and level, combat power, badge and avatar, the three team supporters, the three
// active skills with their runes, the artifact and its shown skill. It never asks the server; the
// model it shows was made from the player's public summary. Widgets are found by name when the card
// wakes ("Name", "Profession", "LevelAndRank", "CombatPoint", "Badge", "Avatar", "Supporter1"..3,
// "Skill1"..3, "ArtifactSkill", "Artifact", "BtnHide"); a missing one is skipped. The name is shown
// escaped.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class UserData;
}
namespace Orvex::Hero {
class OpponentSkillBox;
}

namespace Orvex::Duel {

class PlayerDetailBox : public Flint::FlintBehaviour {
public:
    PlayerDetailBox() = default;
    PlayerDetailBox(const PlayerDetailBox& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(PlayerDetailBox)

    static constexpr std::int32_t kPowerText = 10897;  // "战力"

    void Awake() override;

    // Fills the card from `data` and shows it; none leaves the card as it was.
    void SetDescription(const std::shared_ptr<Data::UserData>& data);

    platform::WeakRef<platform::ui::UiLabel> _name;
    platform::WeakRef<platform::ui::UiLabel> _profession;    // of the promotion's internal stage
    platform::WeakRef<platform::ui::UiLabel> _levelAndRank;  // "R{level} Lv{current level}"
    platform::WeakRef<platform::ui::UiLabel> _combatPoint;
    platform::WeakRef<platform::ui::UiSprite> _badge;  // "lv{level}"
    platform::WeakRef<platform::ui::UiSprite> _avatar;
    std::array<platform::WeakRef<platform::GameObject>, 3> _supporters;  // supporter cards
    std::array<platform::WeakRef<Hero::OpponentSkillBox>, 3> _skills;
    platform::WeakRef<platform::GameObject> _artifactSkillBox;  // a skill box
    platform::WeakRef<platform::GameObject> _artifact;          // an artifact card
    platform::WeakRef<platform::GameObject> _btnHide;

private:
    void Bind();
    bool _bound = false;
};

}  // namespace Orvex::Duel
