// OpponentDetailMenu ("OpponentDetailNew"): the full detail of another player's build, opened from
// an opponent slot with that player's model (made from its public summary): avatar, badge, name,
// rank from the experience table, profession, combat power, the artifact with its shown skill and
// enhancement, the three team supporters with their ranks worked out again on this copy, the four
// assist supporters and the three skills. It asks the server nothing and writes only into the
// opponent's copy. Widgets are found by name under the menu; the optional ones may be missing.
#pragma once

#include <array>
#include <memory>

#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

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

class OpponentDetailMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "OpponentDetailNew";
    static constexpr std::int32_t kNoArtifactText = 10414;
    static constexpr std::int32_t kPowerText = 10897;  // "战力"
    static constexpr const char* kNoArtifactSprite = "sartifact1_1";

    OpponentDetailMenu() = default;
    OpponentDetailMenu(const OpponentDetailMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(OpponentDetailMenu)

    using MenuBase::Init;
    void OnAwake() override;
    // param[0]: the other player's model; without it the menu is left as it is.
    platform::Routine Init(Param param) override;

    platform::WeakRef<platform::ui::UiSprite> Avatar, Badge, ArtifactIcon, ArtifactSkill;
    platform::WeakRef<platform::ui::UiLabel> Name, Rank, Promotion, CombatPoint, ArtifactName;
    platform::WeakRef<platform::ui::UiLabel> ArtifactSkillName, AtfLv;  // optional
    std::array<platform::WeakRef<platform::GameObject>, 3> Supporters;  // supporter cards
    std::array<platform::WeakRef<platform::GameObject>, 4> Assists;     // supporter cards
    std::array<platform::WeakRef<Hero::OpponentSkillBox>, 3> Skills;
    platform::WeakRef<platform::GameObject> btnClose;

private:
    void Fill(Data::UserData& opponent);
};

}  // namespace Orvex::Duel
