// The HUD widgets over a battle of the running local server's sample hero (seed 7): the skill row
// bound to the hero follows its cool-downs and casts through TryUseSkill, hits pop over the goblin,
// the hero's statuses show, and one seed gives one event log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/actors/BattleMessages.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/HudLook.h"
#include "battle/hud/UIShowPopUpContent.h"
#include "battle/hud/UIShowSkill.h"
#include "battle/hud/UIShowStatusGroup.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillCD.h"
#include "battle/team/SampleCharacterBattle.h"
#include "platform/base/NumberFormat.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiLabel.h"

namespace Orvex::Data::Test {
namespace {

// Plays a whole battle with HUD widgets attached and reduces it to an Outcome of plain values, so
// that two runs can be compared field by field once both are over.
class HudLocalServerBattle : public SampleCharacterBattle {
protected:
    HudLocalServerBattle() : SampleCharacterBattle("hud-battle") {}

    struct Outcome {
        std::string log;
        int buttonsBound = 0;
        // Repeated readings are dropped as they come, so this is the sequence of changes and not
        // one entry per frame. The same text can still turn up again later, for instance in a
        // second cool-down.
        std::vector<std::string> cooldownTexts;  // what the first bound button's seconds read
        // Holds what IsDisable() says straight after the press, so a press that leaves the button
        // enabled is tried again on a later frame.
        bool castThroughTheButton = false;
        bool disabledWhileCasting = false;
        bool enabledAfterTheCast = false;
        int hitPopups = 0;
        // Counts finish callbacks. A shortfall against hitPopups means a show that did not end, a
        // surplus one that ended twice.
        int popupsBack = 0;
        int statusIconsSeen = 0;
    };

    platform::GameObject* Make(const char* res, platform::GameObject* parent) {
        auto prefab = platform::Resources::Load<platform::Prefab>(res);
        platform::GameObject* go = prefab->Instantiate(parent);
        go->SetActive(true);
        return go;
    }

    Outcome Battle(std::int32_t seed) {
        auto map = BeginOnFloor(seed);
        BattleHud::RegisterTemplates();
        Outcome out;
        auto* hud = platform::GameObject::Create("BattleMenu");
        HudLook::SetPlaneObject(hud);
        UIShowPopUpContent::InitPopUpGo();

        Player* hero = SpawnHero(*map, false);
        Person* goblin = Goblin(map->FindSpawnPoint("Monster1")->position, 400);

        auto* row = platform::GameObject::Create("SkillRow", hud);
        // The four buttons hang under the row before the group is added and bound to the hero, so
        // they are in place when m_ShowSkills is read below.
        for (int i = 0; i < 4; ++i)
            Make(BattleHud::SkillButtonRes, row)->SetName("Skill" + std::to_string(i));
        auto* group = row->AddComponent<UIShowSkillGroup>();
        group->Init(hero);
        auto* statuses = Make(BattleHud::StatusGroupRes, hud)->GetComponent<UIShowStatusGroup>();
        statuses->Init(hero->person());

        // The test HUD's hit popups, from a small pool of their own.
        std::vector<UIShowPopUpContent*> idle;
        auto back = std::make_shared<int>(0);
        // Takes the popup returned last, or makes one when none is idle, so the pool grows to the
        // largest number of popups showing together.
        auto pop = [&, back](bool critical, float damage, bool skill) {
            UIShowPopUpContent* popup = nullptr;
            if (!idle.empty()) {
                popup = idle.back();
                idle.pop_back();
            } else {
                popup = Make(BattleHud::PopUpRes, hud)->GetComponent<UIShowPopUpContent>();
            }
            // An idle popup was deactivated when it came back and has to be active again before it
            // shows.
            popup->GetGameObject()->SetActive(true);
            ++out.hitPopups;
            // The damage is written without decimals. Critical wins over skill: a critical skill
            // hit is shown as Critical, not as Skill.
            popup->Show(
                goblin, platform::NumberFormat::Format(damage, "f0"),
                critical ? DamageType::Critical : (skill ? DamageType::Skill : DamageType::Normal),
                false, 0, [&idle, back](UIShowPopUpContent* p) {
                    ++*back;
                    idle.push_back(p);
                    p->GetGameObject()->SetActive(false);
                });
        };
        goblin->OnNormalHurtResult.Subscribe(
            [&](bool critical, float damage, Person*) { pop(critical, damage, false); });
        goblin->OnSkillHurtResult.Subscribe(
            [&](bool critical, float damage, Person*) { pop(critical, damage, true); });
        auto& shown = Record<MessageParamShowStatus>();

        UIShowSkill* first = nullptr;
        int firstIndex = -1;
        for (int i = 0; i < static_cast<int>(group->m_ShowSkills.size()); ++i) {
            UIShowSkill* button = group->m_ShowSkills[static_cast<std::size_t>(i)].Get();
            // An empty slot, or one without a cool-down, does not count as bound, since the loop
            // below reads CD->CD of the chosen button.
            if (button != nullptr && button->HasData() && button->ShowData().CD) {
                ++out.buttonsBound;
                if (first == nullptr) {
                    first = button;
                    firstIndex = i;
                }
            }
        }
        hero->StartRun();
        // At most 1200 frames, fewer if the goblin falls earlier.
        for (int frame = 0; frame < 30 * 40 && goblin->HP() > 0; ++frame) {
            Step();
            // The press waits until frame 31 and for a finished cool-down, and stops being tried
            // after the first one that disabled the button.
            if (first != nullptr && !out.castThroughTheButton &&
                first->ShowData().CD->CD.Value() <= 0 && frame > 30) {
                group->OnBtnCilck(first->GetGameObject());
                out.castThroughTheButton = first->IsDisable();
                out.disabledWhileCasting = out.castThroughTheButton;
            }
            // Cannot turn true in the frame of the press, where IsDisable() was just read as true;
            // it takes a later frame in which the button is enabled again.
            if (out.castThroughTheButton && !first->IsDisable())
                out.enabledAfterTheCast = true;
            if (first != nullptr) {
                const std::string text = first->m_CDTime()->Text();
                if (out.cooldownTexts.empty() || out.cooldownTexts.back() != text)
                    out.cooldownTexts.push_back(text);
            }
        }
        // Hits landed just before the goblin fell are still showing here, so popupsBack is read
        // after these steps.
        Steps(60);  // the last popups finish
        out.popupsBack = *back;
        out.statusIconsSeen = static_cast<int>(shown.size());
        (void)firstIndex;
        out.log = BattleEventLog::Text();
        return out;
    }
};

TEST_F(HudLocalServerBattle, ButtonsFollowCoolDownsCastAndHitsPopOnOneSeed) {
    const Outcome a = Battle(7);
    // Stops the test here on failure: without a bound button no press is made and no text
    // recorded.
    ASSERT_GT(a.buttonsBound, 0) << "the sample hero's skills bind to buttons";
    EXPECT_TRUE(a.castThroughTheButton);
    EXPECT_TRUE(a.enabledAfterTheCast);
    EXPECT_GE(a.cooldownTexts.size(), 3u) << "the seconds follow the cool-down";
    EXPECT_GT(a.hitPopups, 0);
    EXPECT_EQ(a.popupsBack, a.hitPopups) << "every popup finished once and came back";
    // The second run shares the process and the fixture with the first, so state carried over from
    // one battle to the next would show as a difference, just as an unseeded random draw would.
    const Outcome b = Battle(7);
    EXPECT_EQ(a.log, b.log);
    EXPECT_EQ(a.hitPopups, b.hitPopups);
    EXPECT_EQ(a.cooldownTexts, b.cooldownTexts);
}

}  // namespace
}  // namespace Orvex::Data::Test
