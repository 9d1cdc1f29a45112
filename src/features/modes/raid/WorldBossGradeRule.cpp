/*
 * Fills one reward rank's row from its config: the rank caption, the grade names with their
 * damage, and the background height. Init does it all in one call, and a label or background that
 * is not set is skipped.
 */
#include "features/modes/raid/WorldBossGradeRule.h"

#include <algorithm>
#include <cstdio>

#include "Configs/WorldBoss.pb.h"
#include "data/modes/WorldBossTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Raid {

std::string WorldBossGradeRule::GetGradeName(std::int32_t index) {
    return UI::TranslationManager::FormatById(
        GradeText, std::string(Config::WorldBossTable::GradeName(index)));
}

void WorldBossGradeRule::Init(const Config::WorldBossReward& cfg) {
    if (_level != nullptr)
        _level->SetText("Rank" + std::to_string(cfg.rank()));
    const int grades = cfg.grade_size();
    // The name labels limit what is shown: 7 grades on 5 labels give 5, and the hiding loop below
    // then starts at 7 and hides none.
    const int shown = std::min(grades, static_cast<int>(_gradeName.size()));
    for (int k = shown - 1; k >= 0; --k) {
        if (platform::ui::UiLabel* name = _gradeName[k]) {
            name->GetGameObject()->SetActive(true);
            name->SetText(GetGradeName(k));
        }
        if (k < static_cast<int>(_gradeDamage.size()) && _gradeDamage[k] != nullptr) {
            char damage[64];
            std::snprintf(damage, sizeof damage, "%.0f",
                          static_cast<double>(cfg.grade(k).damage()));
            _gradeDamage[k]->SetText(damage);
        }
    }
    for (std::size_t k = static_cast<std::size_t>(grades); k < _gradeName.size(); ++k) {
        if (_gradeName[k] != nullptr)
            _gradeName[k]->GetGameObject()->SetActive(false);
    }
    // Sized by the grades shown: 5 of them take (5 + 1) / 2 = 3 lines, so 99.
    if (_bg != nullptr)
        _bg->SetHeight(BackgroundHeight(shown));
}

}  // namespace Orvex::Raid
