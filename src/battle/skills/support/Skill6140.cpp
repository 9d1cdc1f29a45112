/*
 * Owns a list of ghosts, each paired with the timer that will end it. UseSupportSkill spawns and
 * appends one; endings by timer, Reset or SkillDestroy all pass through DestroyGhostPlayer. The
 * list reports its size after each of these changes through a callback that arrives by message,
 * and until that message comes the counts go nowhere.
 */
#include "battle/skills/support/Skill6140.h"

#include <algorithm>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/flow/IBattleStats.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

ORVEX_SKILL(6140, Skill6140)

Skill6140::~Skill6140() {
    // Destroyed before it woke, the skill got no SkillDestroy: its ghosts end with it.
    _allGhostPlayers.clear();
}

void Skill6140::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseSupportAttack::Init(owner, std::move(cfgData), std::move(skillData));
    _duration = V(0, 1);
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnChangeSkill(m); }, _Subs);
}

void Skill6140::OnChangeSkill(const MessageParamSkillInterface& message) {
    if (message.Id == COUNT_LINK_ID)
        _onUseSkill = message.CallBack;
}

void Skill6140::UseSupportSkill(Person* target) {
    SkillBaseSupportAttack::UseSupportSkill(target);
    auto* support = _support.Get();
    auto* hero = support != nullptr ? support->AttachPlayer() : nullptr;
    auto* attack = _person->personAtk();
    if (hero == nullptr || attack == nullptr)
        return;
    // The hit callback holds only a weak reference, so a hit landing after the supporter is gone
    // is simply not credited.
    const platform::WeakRef<PlayerSupport> credited = dynamic_cast<PlayerSupport*>(support);
    auto ghost =
        GhostHero::Spawn(*hero, attack->targetType, SR, [credited](float damage, bool skill) {
            if (auto* s = credited.Get())
                BattleServices::Stats().AddSupportBattleInfoTakeHurt(*s, damage, skill);
        });
    if (!ghost)
        return;
    // The raw pointer identifies the ghost from here on: it stays the same when the vector moves
    // its entries, while a reference to an entry would not.
    auto* made = ghost.get();
    _allGhostPlayers.push_back({std::move(ghost), {}});
    TellCount();
    const auto timer = StartCoroutine(dealyDestroy(made));
    // Looked up afresh because the count callback and the coroutine start run other code; if the
    // ghost has already ended, the handle is dropped.
    if (auto* entry = Find(made))
        entry->timer = timer;
}

// The returned pointer holds only until the list next changes.
Skill6140::Ghost* Skill6140::Find(GhostHero* ghost) {
    auto it = std::find_if(_allGhostPlayers.begin(), _allGhostPlayers.end(),
                           [ghost](const Ghost& g) { return g.hero.get() == ghost; });
    return it != _allGhostPlayers.end() ? &*it : nullptr;
}

platform::Routine Skill6140::dealyDestroy(GhostHero* ghost) {
    co_await platform::WaitForSeconds(_duration);
    // The running timer is not stopped from inside itself.
    if (auto* entry = Find(ghost))
        entry->timer = {};
    DestroyGhostPlayer(ghost);
}

void Skill6140::DestroyGhostPlayer(GhostHero* ghost) {
    auto it = std::find_if(_allGhostPlayers.begin(), _allGhostPlayers.end(),
                           [ghost](const Ghost& g) { return g.hero.get() == ghost; });
    if (it == _allGhostPlayers.end())
        return;
    StopCoroutine(it->timer);
    // The ghost is taken out and its entry erased before it is destroyed, so anything run by its
    // teardown sees a list without it. The count is told last.
    auto ending = std::move(it->hero);
    _allGhostPlayers.erase(it);
    ending.reset();
    TellCount();
}

void Skill6140::DestroyAll() {
    // DestroyGhostPlayer erases from the list, so the loop walks a copy of the pointers. Three
    // ghosts report 2, 1 and 0 in turn.
    std::vector<GhostHero*> all;
    for (const auto& g : _allGhostPlayers)
        all.push_back(g.hero.get());
    for (auto* ghost : all)
        DestroyGhostPlayer(ghost);
}

void Skill6140::TellCount() {
    // Calling an empty std::function would throw. The count travels as std::int32_t, the type a
    // listener has to cast back to.
    if (_onUseSkill)
        _onUseSkill(std::any(static_cast<std::int32_t>(_allGhostPlayers.size())));
}

std::vector<Player*> Skill6140::Ghosts() const {
    std::vector<Player*> out;
    for (const auto& g : _allGhostPlayers)
        out.push_back(g.hero->ghost());
    return out;
}

void Skill6140::Reset() {
    SkillBaseSupportAttack::Reset();
    DestroyAll();
}

void Skill6140::SkillDestroy() {
    SkillBaseSupportAttack::SkillDestroy();
    DestroyAll();
}

}  // namespace Orvex::Data
