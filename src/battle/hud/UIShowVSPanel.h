// UIShowVSPanel: the face-off the battle HUD plays when a boss shows up: both names and elements,
// restraint effects over the element icons, the boss's resistance tag and its counter-skill words,
// each marked as countered by the player's own skills or not. It hides itself when it has played.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/hud/HudLook.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Config {
class OneSkill;
}
namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Data {

class Monster;
class Person;
class Player;

// A boss skill that some player skill counters: its localized name, whether the player has that
// counter, and its icon.
struct CounterSkillWord {
    std::string Name;
    bool Countered = false;
    std::string Icon;
    bool operator==(const CounterSkillWord&) const = default;
};

class UIShowVSPanel : public Flint::FlintBehaviour {
public:
    static constexpr int WordSlots = 4;
    static constexpr float FaceOffSeconds = 2.0f;
    static constexpr float RestrainSeconds = 1.5f;
    static constexpr float FinishSeconds = 1.0f;
    static constexpr const char* FinishTrigger = "Finish";

    UIShowVSPanel() = default;
    UIShowVSPanel(const UIShowVSPanel& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(UIShowVSPanel)

    // Plays the sequence on the shared routine runner (it goes on while the panel is inactive);
    // the caller shows the panel's object first.
    void Show(Player* player, Monster* boss);
    // The sequence itself; it ends early when the panel goes away.
    static platform::Routine StartShow(platform::WeakRef<UIShowVSPanel> self,
                                       platform::WeakRef<Player> player,
                                       platform::WeakRef<Monster> boss);

    // The tag shows when the boss resists physical ("btn_wuli") or else magic ("btn_mofa") damage.
    static void ShowBossBuffTag(const Monster* boss, platform::ui::UiSprite* showTarget);
    // The boss's counter-skill words against `person` (none: no own list), or none without a
    // monster, its actor or its skills, or on any failure (logged).
    static std::optional<std::vector<CounterSkillWord>> GetMonsterExskillName(Monster* monster,
                                                                              Person* person);
    // The words of these monster skill rows in order; `own` the player's skill ids, or none.
    static std::vector<CounterSkillWord> CounterWords(
        const std::vector<const Config::OneSkill*>& monsterSkills,
        const std::vector<std::uint32_t>* own);

    bool IsShowing = false;

    // The authored parts (null when the layout lacks one).
    platform::GameObject* Boss1Holder() const { return _boss1.Get(GetGameObject(), "Boss1"); }
    platform::GameObject* Boss2Holder() const { return _boss2.Get(GetGameObject(), "Boss2"); }
    platform::ui::UiLabel* BossName(int layout) const;
    platform::ui::UiSprite* BossElement(int layout) const;
    platform::ui::UiSprite* BossBuffTag(int layout) const;
    platform::ui::UiLabel* PlayerName() const;
    platform::ui::UiSprite* PlayerElement() const;
    platform::GameObject* WordHolder(int slot) const;
    platform::ui::UiLabel* WordText(int slot) const;
    platform::ui::UiSprite* WordSprite(int slot) const;

    // The effect templates' names; their copies carry the same name with "(Clone)".
    static constexpr const char* SupressBig = "SupressBig";
    static constexpr const char* SupressSmall = "SupressSmall";
    static constexpr const char* BuffValid = "BuffValid";
    static constexpr const char* BuffInvalid = "BuffInvalid";

private:
    platform::GameObject* Template(const char* name) const;
    // A copy of the template under `parent` at scale 1; null without either.
    platform::GameObject* Copy(const char* templ, platform::GameObject* parent) const;

    HudLook::Part<platform::GameObject> _boss1, _boss2;
};

}  // namespace Orvex::Data
