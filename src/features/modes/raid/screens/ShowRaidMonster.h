// ShowRaidMonster: the boss preview of a raid difficulty: one page per boss with its name, race,
// element, skills, extra skills and 3D view, paged by two arrows. It keeps the caller's boss list
// itself (shared), not a copy, until the next Init. Widgets are found by name when it wakes.
#pragma once

#include <array>
#include <memory>

#include "features/modes/raid/screens/RaidScreenRules.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Transform;
}
namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Raid {

class ShowRaidMonster : public Flint::FlintBehaviour {
public:
    static constexpr int kSkillBoxes = 4;
    static constexpr int kExtraSkillBoxes = 3;

    ShowRaidMonster() = default;
    ShowRaidMonster(const ShowRaidMonster& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ShowRaidMonster)

    void Awake() override;

    void Init(std::shared_ptr<const RaidScreenRules::BossList> bosses);
    // Opens the page of `index`, clamped to the bosses; nothing for none.
    void Show(int index);
    void Hide();
    void OnLeftArrowClicked() { Show(_selectedIndex - 1); }
    void OnRightArrowClicked() { Show(_selectedIndex + 1); }

    const std::shared_ptr<const RaidScreenRules::BossList>& Bosses() const { return _bossIds; }
    int SelectedIndex() const { return _selectedIndex; }
    const platform::Coroutine& BossView() const { return _bossViewCoroutine; }

    platform::WeakRef<platform::GameObject> _btnLeftArrow, _btnRightArrow, _btnClose;
    platform::WeakRef<platform::ui::UiLabel> _title, _bossName, _bossRace, _bossElement;
    std::array<platform::WeakRef<platform::GameObject>, kSkillBoxes> _skills;  // skill boxes
    std::array<platform::WeakRef<platform::GameObject>, kExtraSkillBoxes> _extraSkills;
    platform::WeakRef<platform::GameObject> _viewHolder;
    platform::WeakRef<platform::ui::UiSprite> _bossElementSprite, _bossRaceSprite;

private:
    void Bind();
    void Recentre();
    bool _bound = false;
    std::shared_ptr<const RaidScreenRules::BossList> _bossIds;
    int _selectedIndex = 0;
    platform::Coroutine _bossViewCoroutine;
};

}  // namespace Orvex::Raid
