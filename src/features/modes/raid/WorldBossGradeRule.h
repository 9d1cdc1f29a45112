// One reward rank's row of a boss page's rule table: "Rank<n>", then its damage grades two to a
// line (grade name and the damage it needs), the background as tall as the lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"

namespace platform::ui {
class UiLabel;
class UiWidget;
}  // namespace platform::ui
namespace Orvex::Config {
class WorldBossReward;
}  // namespace Orvex::Config

namespace Orvex::Raid {

class WorldBossGradeRule : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t GradeText = 30010;
    static constexpr int LineHeight = 33;

    WorldBossGradeRule() = default;
    // A row copied from its template: the copy finds its own labels (its parts are not the
    // template's).
    WorldBossGradeRule(const WorldBossGradeRule& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(WorldBossGradeRule)

    // Set in the row template.
    platform::ui::UiLabel* _level = nullptr;
    std::vector<platform::ui::UiLabel*> _gradeName;
    std::vector<platform::ui::UiLabel*> _gradeDamage;  // same length and order
    platform::ui::UiWidget* _bg = nullptr;

    void Init(const Config::WorldBossReward& cfg);
    // Text 30010 with the grade's letter: D, C, B, A, S, SS, SSS by index; D for any other index.
    static std::string GetGradeName(std::int32_t index);
    // The background's height for n grades shown.
    static int BackgroundHeight(int grades) { return (grades + 1) / 2 * LineHeight; }
};

}  // namespace Orvex::Raid
