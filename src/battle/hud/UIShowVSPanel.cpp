/*
 * Runs the boss face-off as one coroutine: fill one of two boss layouts, wait, add restraint
 * effects, start the closing animation, then hide the panel. The counter-skill words are computed
 * first because they choose the layout: Boss2 when there is at least one word, Boss1 otherwise.
 * Widgets are found by path under the panel's object and may be missing, so the sequence checks
 * them before use. The panel, both actors and the effect copies are held through weak references,
 * which are resolved again after a wait because they may be gone by then.
 */
#include "battle/hud/UIShowVSPanel.h"

#include <algorithm>
#include <exception>

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/Skill.h"
#include "battle/team/Player.h"
#include "data/core/ConfigsExtensions.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Data {
namespace {

using Config::ConfigsExtensions;
using Config::ElementType;

// Every value but 2 gives "Boss1"; StartShow passes 1 or 2.
const char* LayoutPath(int layout) {
    return layout == 2 ? "Boss2" : "Boss1";
}

// The slots' skill rows of an actor (empty slots skipped); false without a skill set.
bool SkillRows(const Person& person, std::vector<const Config::OneSkill*>& rows) {
    const PersonSkill* skills = person.personSkill();
    if (skills == nullptr)
        return false;
    // The rows are borrowed pointers from SkillCfg(), not copies, so the actor's skill data must
    // outlive the list.
    for (int i = 0; i < skills->SkillCount(); ++i) {
        if (const Skill* skill = skills->SkillAt(i); skill != nullptr && skill->SkillCfg())
            rows.push_back(skill->SkillCfg());
    }
    // A skill set whose slots are all empty still returns true, with no rows added; that is a
    // different answer from having no skill set.
    return true;
}

// An effect that has already gone away resolves to null and is skipped. Clearing the list makes a
// second call do nothing.
void DestroyAll(std::vector<platform::WeakRef<platform::GameObject>>& effects) {
    for (auto& effect : effects) {
        if (platform::GameObject* go = effect.Get())
            platform::GameObject::Destroy(go);
    }
    effects.clear();
}

}  // namespace

// The layout number only picks the root, so BossName(2) reads "Boss2/Name". Both layouts must name
// their children alike for this and the next two lookups.
platform::ui::UiLabel* UIShowVSPanel::BossName(int layout) const {
    return HudLook::At<platform::ui::UiLabel>(GetGameObject(),
                                              std::string(LayoutPath(layout)) + "/Name");
}
platform::ui::UiSprite* UIShowVSPanel::BossElement(int layout) const {
    return HudLook::At<platform::ui::UiSprite>(GetGameObject(),
                                               std::string(LayoutPath(layout)) + "/Element");
}
platform::ui::UiSprite* UIShowVSPanel::BossBuffTag(int layout) const {
    return HudLook::At<platform::ui::UiSprite>(GetGameObject(),
                                               std::string(LayoutPath(layout)) + "/BuffTag");
}
platform::ui::UiLabel* UIShowVSPanel::PlayerName() const {
    return HudLook::At<platform::ui::UiLabel>(GetGameObject(), "Player/Name");
}
platform::ui::UiSprite* UIShowVSPanel::PlayerElement() const {
    return HudLook::At<platform::ui::UiSprite>(GetGameObject(), "Player/Element");
}
// Slots count from 0: with WordSlots at 4 the paths run from "Boss2/Words/Word0" to
// "Boss2/Words/Word3". They are looked up under Boss2 alone, so words cannot show in the other
// layout.
platform::GameObject* UIShowVSPanel::WordHolder(int slot) const {
    return HudLook::At<platform::GameObject>(GetGameObject(),
                                             "Boss2/Words/Word" + std::to_string(slot));
}
platform::ui::UiLabel* UIShowVSPanel::WordText(int slot) const {
    return HudLook::At<platform::ui::UiLabel>(GetGameObject(),
                                              "Boss2/Words/Word" + std::to_string(slot) + "/Text");
}
platform::ui::UiSprite* UIShowVSPanel::WordSprite(int slot) const {
    return HudLook::At<platform::ui::UiSprite>(GetGameObject(),
                                               "Boss2/Words/Word" + std::to_string(slot) + "/Icon");
}

platform::GameObject* UIShowVSPanel::Template(const char* name) const {
    return HudLook::At<platform::GameObject>(GetGameObject(), std::string("Templates/") + name);
}

platform::GameObject* UIShowVSPanel::Copy(const char* templ, platform::GameObject* parent) const {
    platform::GameObject* from = Template(templ);
    if (from == nullptr || parent == nullptr)
        return nullptr;
    platform::GameObject* copy = platform::GameObject::Instantiate(from, parent);
    // Setting the local scale outright keeps the copy's size relative to its parent independent of
    // the scale set on the template.
    copy->GetTransform()->SetLocalScale(platform::Vector3(1, 1, 1));
    return copy;
}

void UIShowVSPanel::ShowBossBuffTag(const Monster* boss, platform::ui::UiSprite* showTarget) {
    if (boss == nullptr || showTarget == nullptr)
        return;
    // A ratio must be above 1 to count; exactly 1 gives no tag. With ArmorRatio 1.5 and
    // ResistRatio 2 both flags hold, and "btn_wuli" is set because armor is tested first. When
    // neither holds, the tag is hidden and its sprite name stays as it was.
    const bool armor = boss->ArmorRatio > 1;
    const bool resist = boss->ResistRatio > 1;
    showTarget->GetGameObject()->SetActive(armor || resist);
    if (armor)
        showTarget->SetSpriteName("btn_wuli");
    else if (resist)
        showTarget->SetSpriteName("btn_mofa");
}

std::vector<CounterSkillWord> UIShowVSPanel::CounterWords(
    const std::vector<const Config::OneSkill*>& monsterSkills,
    const std::vector<std::uint32_t>* own) {
    // The table maps a monster's skill id to the one player skill id that counters it. A monster
    // skill without an entry yields no word.
    const auto& against = PersonSkill::AGAINST_SKILLS();
    std::vector<CounterSkillWord> words;
    for (const Config::OneSkill* row : monsterSkills) {
        if (row == nullptr)
            continue;
        const auto counter = against.find(row->skillid());
        if (counter == against.end())
            continue;
        // If the table maps 7 to 12, a monster row with id 7 is countered when `own` is {3, 12}
        // and not when it is {3}. A null `own` also gives false, and the word is still listed.
        const bool countered =
            own != nullptr && std::find(own->begin(), own->end(), counter->second) != own->end();
        words.push_back(
            {Flint::FlintExtensions::ToLocalization(row->name()), countered, row->icon()});
    }
    return words;
}

std::optional<std::vector<CounterSkillWord>> UIShowVSPanel::GetMonsterExskillName(Monster* monster,
                                                                                  Person* person) {
    try {
        if (monster == nullptr || monster->person() == nullptr)
            return std::nullopt;
        std::vector<const Config::OneSkill*> bossRows;
        if (!SkillRows(*monster->person(), bossRows))
            return std::nullopt;
        std::vector<const Config::OneSkill*> ownRows;
        // Stays unset without a person or a skill set, and becomes an empty list when all the
        // person's slots are empty. CounterWords marks nothing as countered in either case.
        std::optional<std::vector<std::uint32_t>> own;
        if (person != nullptr && SkillRows(*person, ownRows)) {
            own.emplace();
            for (const auto* row : ownRows)
                own->push_back(row->skillid());
        }
        return CounterWords(bossRows, own ? &*own : nullptr);
    } catch (const std::exception& e) {
        // A failure turns into "no words", so StartShow carries on with the Boss1 layout instead
        // of breaking off the face-off.
        Flint::FlintLog::LogError(std::string("GetMonsterExskillName:") + e.what());
        return std::nullopt;
    }
}

void UIShowVSPanel::Show(Player* player, Monster* boss) {
    // The raw pointers become weak references in the coroutine's own parameters, so the sequence
    // can tell when one of the objects has been destroyed.
    platform::RoutineRunner::Main().StartCoroutine(StartShow(this, player, boss));
}

platform::Routine UIShowVSPanel::StartShow(platform::WeakRef<UIShowVSPanel> self,
                                           platform::WeakRef<Player> player,
                                           platform::WeakRef<Monster> boss) {
    UIShowVSPanel* panel = self.Get();
    if (panel == nullptr)
        co_return;
    // Cleared again only in the last step. The early exits in between are taken when the panel no
    // longer exists.
    panel->IsShowing = true;
    Person* playerPerson = player.Get() != nullptr ? player->person() : nullptr;
    Person* bossPerson = boss.Get() != nullptr ? boss->person() : nullptr;
    const auto words = GetMonsterExskillName(boss.Get(), playerPerson);
    // No result and an empty result are treated alike; both lead to layout 1.
    const bool withWords = words.has_value() && !words->empty();
    const int layout = withWords ? 2 : 1;
    std::vector<platform::WeakRef<platform::GameObject>> wordEffects, elementEffects;

    if (auto* holder = panel->Boss1Holder())
        holder->SetActive(!withWords);
    if (auto* holder = panel->Boss2Holder())
        holder->SetActive(withWords);
    if (auto* name = panel->BossName(layout); name != nullptr && boss.Get() != nullptr)
        name->SetText(boss->GetGameObject()->Name());
    if (auto* element = panel->BossElement(layout); element != nullptr && bossPerson != nullptr)
        element->SetSpriteName(ConfigsExtensions::GetNameByElementType(bossPerson->Element()));
    ShowBossBuffTag(boss.Get(), panel->BossBuffTag(layout));
    if (withWords) {
        // Every slot is visited, not just the filled ones, so that words from an earlier showing
        // are hidden. With two words, slots 0 and 1 are filled and 2 and 3 switched off; a fifth
        // word would not be shown.
        for (int i = 0; i < WordSlots; ++i) {
            platform::GameObject* slot = panel->WordHolder(i);
            if (slot == nullptr)
                continue;
            if (i >= static_cast<int>(words->size())) {
                slot->SetActive(false);
                continue;
            }
            const CounterSkillWord& word = (*words)[static_cast<std::size_t>(i)];
            slot->SetActive(true);
            if (auto* text = panel->WordText(i))
                text->SetText(word.Name);
            HudLook::SetSkillIcon(panel->WordSprite(i), word.Icon);
            if (platform::GameObject* effect =
                    panel->Copy(word.Countered ? BuffInvalid : BuffValid, slot)) {
                // The copy is made now but kept hidden until the face-off wait is over, when it
                // appears together with the element effects.
                effect->SetActive(false);
                wordEffects.emplace_back(effect);
            }
            // Both branches are needed: the panel is hidden rather than destroyed at the end, so a
            // slot may still be grey from an earlier showing.
            if (word.Countered)
                Flint::FlintExtensions::BeGray(slot, false);
            else
                Flint::FlintExtensions::BeColours(slot);
        }
    }
    if (auto* name = panel->PlayerName()) {
        const auto& data = player.Get() != nullptr ? player->InitData : nullptr;
        // A player's name is shown as written, never as markup.
        name->SetText(
            UI::NewUIText::EscapeMarkup(data != nullptr ? data->Name()->Value().value_or("") : ""));
    }
    if (auto* element = panel->PlayerElement(); element != nullptr && playerPerson != nullptr)
        element->SetSpriteName(ConfigsExtensions::GetNameByElementType(playerPerson->Element()));

    co_await platform::WaitForSeconds{FaceOffSeconds};

    // The raw pointer from before the wait may be stale, so it is fetched anew after each
    // suspension.
    panel = self.Get();
    if (panel == nullptr)
        co_return;
    // The person pointers were taken before the wait, so they are read only if the owner's weak
    // reference still resolves; otherwise the element counts as None.
    const ElementType p = playerPerson != nullptr && player.Get() != nullptr
                              ? playerPerson->Element()
                              : ElementType::None;
    const ElementType b =
        bossPerson != nullptr && boss.Get() != nullptr ? bossPerson->Element() : ElementType::None;
    // Word effects alone are enough to earn the restraint pause, even when no element rule holds.
    bool suppressed = !wordEffects.empty();
    platform::GameObject* bossIcon = panel->BossElement(layout) != nullptr
                                         ? panel->BossElement(layout)->GetGameObject()
                                         : nullptr;
    platform::GameObject* playerIcon =
        panel->PlayerElement() != nullptr ? panel->PlayerElement()->GetGameObject() : nullptr;
    auto add = [&](bool holds, const char* templ, platform::GameObject* under) {
        if (!holds)
            return;
        // Set before the copy is attempted, so the pause is kept even when the template or the
        // icon is missing.
        suppressed = true;
        if (platform::GameObject* effect = panel->Copy(templ, under)) {
            effect->SetActive(true);
            elementEffects.emplace_back(effect);
        }
    };
    // The argument order picks the side: the player's element comes first in the attack test and
    // second in the defend test for an effect on the boss icon. The next call swaps both for the
    // player icon.
    add(ConfigsExtensions::IsSuperAttackRestrain(p, b) ||
            ConfigsExtensions::IsSuperDefendRestrain(b, p),
        SupressBig, bossIcon);
    add(ConfigsExtensions::IsSuperAttackRestrain(b, p) ||
            ConfigsExtensions::IsSuperDefendRestrain(p, b),
        SupressBig, playerIcon);
    // The small effects are tested independently of the big ones; nothing here stops an icon from
    // getting both if both rules hold.
    add(ConfigsExtensions::IsAttackRestrain(p, b) || ConfigsExtensions::IsDefendRestrain(b, p),
        SupressSmall, bossIcon);
    add(ConfigsExtensions::IsAttackRestrain(b, p) || ConfigsExtensions::IsDefendRestrain(p, b),
        SupressSmall, playerIcon);
    for (auto& effect : wordEffects) {
        if (platform::GameObject* go = effect.Get())
            go->SetActive(true);
    }
    // Without effects this pause is skipped: the waits add up to 2.0 + 1.0 = 3.0 seconds, against
    // 4.5 with them.
    if (suppressed) {
        co_await platform::WaitForSeconds{RestrainSeconds};
        panel = self.Get();
        if (panel == nullptr)
            co_return;
    }

    // The trigger goes out before the last wait, which gives the closing animation FinishSeconds
    // to play before the object is switched off.
    if (auto* animator = panel->GetComponent<platform::Animator>())
        animator->SetTrigger(FinishTrigger);
    DestroyAll(elementEffects);
    DestroyAll(wordEffects);
    co_await platform::WaitForSeconds{FinishSeconds};

    panel = self.Get();
    if (panel == nullptr)
        co_return;
    panel->GetGameObject()->SetActive(false);
    panel->IsShowing = false;
}

}  // namespace Orvex::Data
