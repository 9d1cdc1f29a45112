// Aura: once the battle has started, once a second every enemy within the circle around the
// supporter takes a hit, and every friend inside (the supporter too) holds a defence bonus (buff
// 137) while it stays, shown by a child look on each but the supporter. The checks run on the
// battle's host, so a reset ends only the main look; the skill's end stops them and takes the child
// looks away, leaving the bonuses where they are.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineHost.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

// WaitGameStart drives the aura from outside the skill and calls Check once a second. Check
// compares the friends now inside with those stored by the previous check and changes the bonus
// only for the difference, so a friend who stays for ten checks still holds it once.
// _allFriendEffect tracks the child looks separately from the bonuses.
class Skill6530 final : public SkillBasePassiveSupport {
public:
    static constexpr const char* _buffEffect = "Client/Characters/skilleffect_6530_child";
    static constexpr std::uint32_t DEFENCE_BUFF = 137;

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6530_main"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
        // When the area is not sized, _range stays empty and Check finds no friends inside.
        if (SupportSkills::AreaSized(*_cfgData, 1))
            _range = SkillRangeCircle::FromArea(*_person, *_cfgData);
        _addDefend = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
        _sr = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
        _skillAttr.Init(0, _sr, _person->PersonAttr(), SkillLevel::S(*_cfgData, _levelIndex, 0, 0));
    }
    void InitProc() override {
        SkillBasePassiveSupport::InitProc();
        BattleServices::AddToPreload(_buffEffect);
        // The routine gets a weak reference made from this, so the host does not keep the skill
        // alive by running it.
        SkillCD::GameManagerHost().StartCoroutine(WaitGameStart(this));
    }
    void SkillDestroy() override {
        SkillBasePassiveSupport::SkillDestroy();
        for (auto& [friendly, look] : _allFriendEffect)
            if (auto* effect = look.Get())
                BattleServices::DestroyEffect(effect);
        _allFriendEffect.clear();
        // The routine is not stopped from here; it sees the flag when it next wakes, at most a
        // second later during the checks, and leaves without another Check.
        _ended = true;
        if (auto* range = _range.Get())
            range->Dispose();
    }

    float _addDefend = 0;
    float _sr = 0;

private:
    using Friend = platform::WeakRef<Person>;

    // Holds only a weak reference: the checks stop at their next turn once the skill ended or went
    // (one destroyed before it woke gets no end).
    static platform::Routine WaitGameStart(platform::WeakRef<Skill6530> self) {
        // Looked up again after each wait, because the skill can end or be destroyed while the
        // routine sleeps. A pointer kept across a wait could dangle.
        const auto running = [&self] {
            auto* skill = self.Get();
            return skill != nullptr && !skill->_ended ? skill : nullptr;
        };
        while (running() != nullptr && !BattleServices::Flow().isGameStart())
            co_await platform::NextFrame{};
        if (auto* skill = running())
            skill->effect = BattleServices::PlayEffectAtParent(
                skill->effectPrefab(), skill->_person->GetTransform(), 0, {}, 1);
        while (running() != nullptr) {
            // The wait comes first, so the first hit and the first bonuses fall one second after
            // the battle's start is noticed.
            co_await platform::WaitForSeconds(1);
            if (auto* skill = running())
                skill->Check();
        }
    }
    void Check() {
        auto* attack = _person->personAtk();
        auto* range = _range.Get();
        // With no attack part or no range the list is empty, which makes the friends of the
        // previous check count as leaving and give their bonus back.
        const auto inRange = attack != nullptr && range != nullptr
                                 ? range->GetEnemyInRange(attack->GetFriends())
                                 : std::vector<Person*>{};
        SupportSkills::AreaHit(*_person, range, _skillAttr, _cfgData->skillid(), IsPhysicalHurt());
        const auto inside = [&inRange](const Person* p) {
            return std::find(inRange.begin(), inRange.end(), p) != inRange.end();
        };
        std::vector<Person*> entering;
        // If the last check held A and B and this one finds B and C, then A is leaving, C is
        // entering and B is left alone. On the first check there is nothing to compare with, so
        // everyone inside is entering.
        if (_lastBuffAddFriends) {
            std::vector<Person*> leaving;
            // A friend that no longer exists is passed over, as there is no one to take the bonus
            // from; its look is dropped by CheckDieEffect.
            for (const auto& f : *_lastBuffAddFriends)
                if (auto* p = f.Get(); p != nullptr && !inside(p))
                    leaving.push_back(p);
            RemoveEffect(leaving);
            for (Person* p : inRange)
                if (std::find(_lastBuffAddFriends->begin(), _lastBuffAddFriends->end(), p) ==
                    _lastBuffAddFriends->end())
                    entering.push_back(p);
        } else {
            entering = inRange;
        }
        AddEffect(entering);
        // Stored only after the comparison above, which still needs the previous list. The entries
        // are weak, since a friend may be gone by the next check.
        _lastBuffAddFriends.emplace(inRange.begin(), inRange.end());
        // Takes the looks of dead or vanished holders even when they did not leave the circle; the
        // bonus is not touched here.
        CheckDieEffect();
    }
    void AddEffect(const std::vector<Person*>& list) {
        for (Person* p : list) {
            if (auto* attr = p->PersonAttr())
                attr->AddBuffValue(DEFENCE_BUFF, _addDefend);
            if (p != _person)
                _allFriendEffect.emplace_back(p, BattleServices::PlayEffectAtParent(
                                                     _buffEffect, p->GetTransform(), 0, {}, 1));
        }
    }
    void RemoveEffect(const std::vector<Person*>& list) {
        for (Person* p : list) {
            // Takes back what AddEffect gave by adding the negative, so _addDefend must keep its
            // value while anyone holds the bonus.
            if (auto* attr = p->PersonAttr())
                attr->AddBuffValue(DEFENCE_BUFF, -_addDefend);
            DropLook([p](const Person* holder) { return holder == p; });
        }
    }
    void CheckDieEffect() {
        DropLook([](const Person* holder) { return holder == nullptr || holder->isDie(); });
    }
    template <class Test>
    void DropLook(Test drop) {
        // The test gets null for a holder that is gone. RemoveEffect compares with a live person
        // and so passes over such entries, while CheckDieEffect asks for them. The look itself may
        // also be gone already, hence the check before it is destroyed.
        std::erase_if(_allFriendEffect, [&drop](auto& entry) {
            if (!drop(entry.first.Get()))
                return false;
            if (auto* effect = entry.second.Get())
                BattleServices::DestroyEffect(effect);
            return true;
        });
    }

    platform::WeakRef<SkillRangeCircle> _range;
    SkillAttribute _skillAttr;
    bool _ended = false;
    std::optional<std::vector<Friend>> _lastBuffAddFriends;  // none before the first check
    // The supporter is never entered here, although it can be in the list above.
    std::vector<std::pair<Friend, platform::WeakRef<platform::GameObject>>> _allFriendEffect;
};

ORVEX_SKILL(6530, Skill6530)

}  // namespace Orvex::Data
