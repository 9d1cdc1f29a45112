/*
 * Builds an actor's skills from its skill list and keeps them in step with it slot by slot. Init
 * makes one slot per entry and then subscribes to the list, so OnSkillChange only edits the list
 * and the rebuilding comes back through ChangeSkill or AddSkill. UseSkill starts a slot's skill
 * and remembers it as the active one; the AnimMsg methods then drive that active skill through its
 * stages. An empty or failed slot stays in place as null, so every reader of a slot has to allow
 * for null. Dispose ends the subscriptions and waiting replacements before it destroys the skills.
 */
#include "battle/skills/PersonSkill.h"

#include <exception>
#include <string>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/skills/AutoUseSkill.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/common/Skill100000.h"
#include "data/hero/SkillTable.h"
#include "data/idle/TowerLoadedTable.h"
#include "framework/FlintLog.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {

// Compared with a row's skillid, not with the id the row is stored under.
constexpr std::uint32_t CONTAINER_SKILL_ID = 100000;

using Row = std::shared_ptr<const Config::OneSkill>;

// The row stored under `id`, kept alive with its table; throws the table's error when missing.
Row FindRow(std::uint32_t id) {
    const auto table = Config::TowerLoadedTable::Of<Config::SkillTable>();
    // The aliasing constructor: the pointer leads to the row, but the ownership it shares is the
    // table's.
    return Row(table, &table->GetSkillInfoById(id));
}

template <class M>
void Publish(const M& message) {
    platform::rx::MessageBroker::Default().Publish(message);
}

}  // namespace

const std::map<std::uint32_t, std::uint32_t>& PersonSkill::AGAINST_SKILLS() {
    static const std::map<std::uint32_t, std::uint32_t> pairs{
        {2013, 10001}, {2014, 10002}, {2004, 10003}, {2015, 10004}};
    return pairs;
}

PersonSkill::PersonSkill() = default;

PersonSkill::~PersonSkill() {
    // The callbacks capture this object, so they must not outlive it.
    _subs.Dispose();
}

Person* PersonSkill::person() {
    if (!_person)
        _person = GetComponent<Person>();
    return _person.Get();
}

// --- building ---------------------------------------------------------------------------------

void PersonSkill::Init(std::shared_ptr<SkillList> skills, bool autoUse, bool showSkillRangle,
                       bool showSkillCast) {
    ShowSkillRangle = showSkillRangle;
    ShowSkillCast = showSkillCast;
    // A missing list becomes an empty one, so _allSkills can be read and edited after Init without
    // a null test.
    auto list = skills ? std::move(skills) : std::make_shared<SkillList>();
    // A set built again without Dispose would leave its earlier skills acting unseen.
    for (auto& slot : _skills) {
        if (auto* skill = slot.Get())
            skill->SkillDestroy();
    }
    _skills.clear();
    // InitOne gives null for an empty or faulty entry, and the slot is kept anyway: entry 2 stays
    // slot 2 even when entry 1 could not be built.
    for (const auto& entry : *list)
        _skills.emplace_back(InitOne(entry));
    // A second pass, so that each InitProc runs with all slots already filled.
    for (const auto& slot : _skills) {
        if (auto* skill = slot.Get())
            skill->InitProc();
    }
    // Drops the subscriptions of an earlier Init; otherwise changes to the old list would still
    // rebuild slots of this set.
    _subs.Clear();
    list->ObserveReplace()
        .Subscribe(
            [this](
                const platform::rx::CollectionReplaceEvent<std::shared_ptr<PersonSkillData>>& e) {
                ChangeSkill(e.NewValue, e.Index);
            })
        .AddTo(_subs);
    list->ObserveAdd()
        .Subscribe(
            [this](const platform::rx::CollectionAddEvent<std::shared_ptr<PersonSkillData>>& e) {
                AddSkill(e.Value);
            })
        .AddTo(_subs);
    if (auto* owner = person(); owner != nullptr && owner->PersonAttr() != nullptr) {
        owner->PersonAttr()
            ->SkillCountDownReduceRation
            .Subscribe([this](float ratio) { SkillCoolDownRationStatic = ratio; })
            .AddTo(_subs);
    }
    _autoUse = autoUse;
    _allSkills = std::move(list);
    SkillCoolDownRationAdded = 0;
}

// Returns null, after logging, when the row, the class or the set-up fails, so one bad entry costs
// its own slot and not the whole set. InitProc is left to the caller, which first stores the skill
// in its slot.
Skill* PersonSkill::InitOne(const std::shared_ptr<PersonSkillData>& data) {
    if (data == nullptr || data->ID == 0)
        return nullptr;
    Row row;
    try {
        row = FindRow(data->ID);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return nullptr;
    }
    // The class is looked up by the row's skillid, which may differ from the entry's ID.
    const auto* entry = SkillID2Com(row->skillid());
    if (entry == nullptr) {
        Flint::FlintLog::LogError("Skill key Id Error:" + std::to_string(data->ID) +
                                  ",skill Id=" + std::to_string(row->skillid()));
        return nullptr;
    }
    Skill* skill = entry->make(*GetGameObject());
    try {
        skill->Init(person(), row, data);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError("skill " + std::to_string(data->ID) + " (" + entry->className +
                                  ") could not be set up: " + e.what());
        // The component was already added to the actor, so it is removed again rather than left
        // there half set up.
        Destroy(dynamic_cast<platform::Component*>(skill));
        return nullptr;
    }
    return skill;
}

// Four cases: a filled slot with id 0 is emptied, a filled slot with another id is replaced, an
// empty slot with an id is filled, and an empty slot with id 0 is left alone. The last publishes
// nothing.
void PersonSkill::ChangeSkill(const std::shared_ptr<PersonSkillData>& newSkill, int index) {
    if (index < 0)
        return;
    const std::uint32_t id = newSkill != nullptr ? newSkill->ID : 0;
    // Entries of id 0 appended to the list made no slot, so a later slot may not exist yet.
    if (index >= SkillCount() && id != 0)
        _skills.resize(static_cast<std::size_t>(index) + 1);
    Skill* item = SkillAt(index);
    if (item != nullptr && id == 0) {
        Flint::FlintLog::LogFormat("skill postion {0} removed ", index);
        item->SkillDestroy();
        _skills[static_cast<std::size_t>(index)].Reset();
        PublishChange(nullptr, index);
    } else if (item != nullptr) {
        Flint::FlintLog::LogFormat("skill postion {0} replaced with new skill {1}, {2}", index,
                                   newSkill->ID, newSkill->level);
        auto* owner = person();
        // A skill in the middle of its use is not pulled away at once; its replacement waits for
        // it to end.
        if (item == ActiveSkill() && owner != nullptr && owner->isInSkill)
            StartCoroutine(WaitReplaceSkill(index, newSkill));
        else
            ReplaceSkill(index, newSkill);
    } else if (id != 0) {
        Flint::FlintLog::LogFormat("skill postion {0} added with new skill {1}, {2}", index,
                                   newSkill->ID, newSkill->level);
        Skill* made = InitOne(newSkill);
        _skills[static_cast<std::size_t>(index)] = made;
        if (made != nullptr)
            made->InitProc();
        PublishChange(made, index);
    }
}

// The entry is taken by value because the coroutine outlives the call that started it. The wait
// ends when the old skill is gone or no longer active, when the actor is gone or out of its skill,
// or after 2 s: started at time 10, it replaces on the first frame at or after 12.
platform::Routine PersonSkill::WaitReplaceSkill(int oldIndex,
                                                std::shared_ptr<PersonSkillData> newSkill) {
    // A weak reference, since the old skill may be destroyed during the wait.
    const platform::WeakRef<Skill> old = SkillAt(oldIndex);
    const float t0 = platform::Time::time();
    for (;;) {
        auto* owner = person();
        if (old.Get() == nullptr || old.Get() != ActiveSkill() || owner == nullptr ||
            !owner->isInSkill || platform::Time::time() >= t0 + 2)
            break;
        co_await platform::NextFrame{};
    }
    ReplaceSkill(oldIndex, newSkill);
}

// Requires a non-null entry, which ChangeSkill ensures by coming here only with a non-zero id. The
// range is tested again because the slots may have changed during a wait.
void PersonSkill::ReplaceSkill(int oldIndex, const std::shared_ptr<PersonSkillData>& newSkill) {
    if (oldIndex < 0 || oldIndex >= SkillCount())
        return;
    if (auto* old = SkillAt(oldIndex))
        old->SkillDestroy();
    _skills[static_cast<std::size_t>(oldIndex)].Reset();
    try {
        Row row = FindRow(newSkill->ID);
        // A container's cool-down comes from its first stage with an active skill: for stages
        // naming 0, 7 and 9, row 7 supplies it. InitOne below still builds the container itself
        // from the entry's own ID.
        if (row->skillid() == CONTAINER_SKILL_ID) {
            for (const auto& stage : row->skillcontainer()) {
                if (stage.activeskill() != 0) {
                    row = FindRow(stage.activeskill());
                    // The loop walks the row that was just replaced, so it must not go on after
                    // the assignment.
                    break;
                }
            }
        }
        // The new skill starts on a full, running cool-down of its row.
        newSkill->InitCD = row->cooldown();
        newSkill->ActiveInitCd = true;
    } catch (const std::exception& e) {
        // Not final: InitOne still runs with the cool-down values the entry came with. If the
        // entry's own row is missing, InitOne logs too and the slot stays empty.
        Flint::FlintLog::LogError(e.what());
    }
    Skill* made = InitOne(newSkill);
    _skills[static_cast<std::size_t>(oldIndex)] = made;
    if (made != nullptr)
        made->InitProc();
    PublishChange(made, oldIndex);
}

void PersonSkill::AddSkill(const std::shared_ptr<PersonSkillData>& newSkill) {
    if (newSkill == nullptr || newSkill->ID == 0)
        return;
    Skill* made = InitOne(newSkill);
    // A skill that could not be built still takes a slot, unlike an id 0 entry, which returned
    // above.
    _skills.emplace_back(made);
    if (made != nullptr)
        made->InitProc();
}

void PersonSkill::PublishChange(Skill* newSkill, int index) {
    // A null skill tells the receivers that the slot is now empty.
    Publish(MessageParamChangeShowSkill{person(), newSkill, index});
}

void PersonSkill::OnSkillChange(std::uint32_t ID, std::int32_t level, int index,
                                std::optional<PersonSkillData::ChildSkills> child) {
    if (index < 0) {
        Flint::FlintLog::LogError("OnSkillChange: no skill slot " + std::to_string(index));
        return;
    }
    auto entry = std::make_shared<PersonSkillData>();
    entry->ID = ID;
    entry->level = level;
    entry->childSkills = std::move(child);
    // Any index past the end appends: with 3 entries, index 7 creates entry 3. The list's event
    // then leads to AddSkill or, for a replaced entry, to ChangeSkill.
    if (index >= _allSkills->Count())
        _allSkills->Add(std::move(entry));
    else
        _allSkills->Set(index, std::move(entry));
}

// --- use --------------------------------------------------------------------------------------

namespace {

// The id a use of `skill` is logged under: a container's stage being used, else its own row's.
std::uint32_t CastId(const Skill& skill) {
    if (const auto* container = dynamic_cast<const Skill100000*>(&skill)) {
        // A negative index would become a huge unsigned value, fail the bound test and fall back
        // to the container's own id.
        const auto stage = static_cast<std::size_t>(container->ActiveIndex());
        if (stage < container->ActiveCount()) {
            if (const Skill* active = container->ActiveAt(stage); active && active->SkillCfg())
                return active->SkillCfg()->skillid();
        }
    }
    return skill.SkillCfg() != nullptr ? skill.SkillCfg()->skillid() : 0;
}

}  // namespace

void PersonSkill::LogCast(Person& owner, int slot, std::uint32_t skillId, const Skill* skill) {
    // A skill without a cool-down gets the short record, with neither row nor numbers.
    const std::shared_ptr<SkillCD> cd = skill != nullptr ? skill->CurrentCd() : nullptr;
    if (cd == nullptr) {
        BattleEventLog::Add("skill", {"cast", owner.Name(), "slot", std::to_string(slot), "id",
                                      std::to_string(skillId)});
        return;
    }
    // A row may name another row's class (a promotion row casting a hero skill's class): its own
    // key tells which row's cool-down the use took.
    std::uint32_t row = skillId;
    // Example: an entry with ID 52 whose row names skillid 31 is logged as id 31, row 52. When the
    // slot has no entry, the row repeats the skill id.
    if (const auto* set = owner.personSkill(); set != nullptr && slot >= 0 &&
                                               slot < set->AllSkills()->Count() &&
                                               (*set->AllSkills())[slot] != nullptr)
        row = (*set->AllSkills())[slot]->ID;
    const auto* attribute = owner.PersonAttr();
    BattleEventLog::Add("skill",
                        {"cast", owner.Name(), "slot", std::to_string(slot), "id",
                         std::to_string(skillId), "row", std::to_string(row)},
                        {cd->CD.Value(), cd->CoolDownRationAdd,
                         attribute != nullptr ? attribute->SkillNotColddownRation : 0.0f});
}

bool PersonSkill::UseSkill(int index) {
    Skill* skill = SkillAt(index);
    if (skill == nullptr)
        return false;
    // Read before the use, so the log names the container stage as it stood when the cast was
    // asked for.
    const std::uint32_t castId = CastId(*skill);
    if (skill->UseSkillS()) {
        // Set only on success, so a refused use leaves the earlier active skill in charge of the
        // animation messages. It is also set before the message goes out, so subscribers already
        // find the new one.
        activeSkill = skill;
        if (auto* owner = person())
            LogCast(*owner, index, castId, skill);
        Publish(MessageParamUseSkillSuccess{person(), index});
        return true;
    }
    Publish(MessageParamUseSkillFailed{person(), index});
    return false;
}

bool PersonSkill::BreakDown() {
    Skill* active = ActiveSkill();
    if (active == nullptr || !active->BreakDown())
        return false;
    // A broken-off skill goes through the same exit step as one whose animation ends.
    AnimMsgSkilExit();
    return true;
}

// Rolls with the length of the current streak without a critical hit. If the target, the owner or
// an attribute is missing, no roll is made and the call counts as a miss.
bool PersonSkill::IsCritcal(Person* target, std::uint32_t skillId) {
    auto* owner = person();
    const bool critical =
        target != nullptr && target->PersonAttr() != nullptr && owner != nullptr &&
        owner->PersonAttr() != nullptr &&
        owner->PersonAttr()->IsCritcalSkill(*target->PersonAttr(), _unCritcalCount);
    // The streak follows the raw roll, whatever an override makes of it.
    _unCritcalCount = critical ? 1 : _unCritcalCount + 1;
    // The test is whether the hook gave an answer, not what the answer is, so an override to false
    // is honoured too.
    if (const auto decided = OnCalcCritcal.Invoke(target, critical, skillId))
        return *decided;
    return critical;
}

void PersonSkill::ResetAllSkill() {
    try {
        auto* owner = person();
        if (owner != nullptr) {
            // The actor leaves its skill state before any skill is reset, and its exit hook is
            // invoked only after all of them. If a reset throws, the remaining skills and the hook
            // are skipped.
            owner->isInSkill = false;
            ++owner->SkillResets;
        }
        for (const auto& slot : _skills) {
            if (auto* skill = slot.Get())
                skill->Reset();
        }
        if (owner != nullptr)
            owner->OnSkillExit.Invoke();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("ResetAllSkill Err:") + e.what());
    }
}

void PersonSkill::Dispose() {
    // First of all, so that a list change during the teardown cannot build a new skill.
    _subs.Clear();
    // A replacement still waiting would rebuild a slot of a set that is gone.
    StopAllCoroutines();
    for (auto& slot : _skills) {
        if (auto* skill = slot.Get())
            skill->SkillDestroy();
        // The slots are emptied but not removed, so SkillCount stays the same and SkillAt gives
        // null for each.
        slot.Reset();
    }
    if (auto* autoUse = _autoUseSkill.Get())
        Component::Destroy(autoUse);
    _autoUseSkill.Reset();
}

void PersonSkill::AwakeAllSkills() {
    for (const auto& slot : _skills) {
        if (auto* skill = slot.Get())
            skill->AwakeSkill();
    }
}

void PersonSkill::AutoUseSkills() {
    if (!_autoUse)
        return;
    auto* autoUse = _autoUseSkill.Get();
    // A component marked for destruction can still be reached, as after Dispose, but it would soon
    // vanish together with its loop; a new one is added instead.
    if (autoUse == nullptr || autoUse->IsDestroying()) {
        autoUse = GetComponent<AutoUseSkill>();
        if (autoUse == nullptr || autoUse->IsDestroying())
            autoUse = GetGameObject()->AddComponent<AutoUseSkill>();
        _autoUseSkill = autoUse;
    }
    // Calling this again restarts the wait of 4 s, since Init replaces the running loop.
    autoUse->Init(4);
}

void PersonSkill::EnableAutoUse(bool enable) {
    // Only a flag: the loop keeps ticking while it is off. Without a component the request is
    // dropped and not remembered for one made later.
    if (auto* autoUse = _autoUseSkill.Get())
        autoUse->CanUse = enable;
}

// Reaches only the skills present now. SkillCoolDownRationAdded keeps the running total, also when
// no skill has a cool-down: adding 0.2 and then 0.1 leaves 0.3.
void PersonSkill::AddCoolDownRation(float ration) {
    for (const auto& slot : _skills) {
        if (auto* skill = slot.Get()) {
            if (const auto cd = skill->CurrentCd())
                cd->CoolDownRationAdd += ration;
        }
    }
    SkillCoolDownRationAdded += ration;
}

void PersonSkill::SubCoolDownRation(float ration) {
    // Undoes an earlier addition only when given the same amount.
    AddCoolDownRation(-ration);
}

// --- slots ------------------------------------------------------------------------------------

Skill* PersonSkill::SkillAt(int index) const {
    // An index out of range and an empty slot give the same null, so callers need a single test.
    if (index < 0 || index >= SkillCount())
        return nullptr;
    return _skills[static_cast<std::size_t>(index)].Get();
}

int PersonSkill::IndexOf(const Skill* skill) const {
    // Needed because an empty slot also yields null and would otherwise be reported as a match.
    if (skill == nullptr)
        return -1;
    for (int i = 0; i < SkillCount(); ++i) {
        if (_skills[static_cast<std::size_t>(i)].Get() == skill)
            return i;
    }
    return -1;
}

SkillCD* PersonSkill::CurrentCd(int index) const {
    Skill* skill = SkillAt(index);
    // A borrowed pointer: the skill keeps the ownership, so it should be fetched anew for each use
    // and not stored.
    return skill != nullptr ? skill->CurrentCd().get() : nullptr;
}

// --- animation messages -----------------------------------------------------------------------

Skill* PersonSkill::ActiveOrLog() {
    Skill* active = ActiveSkill();
    // An animation message can arrive with no active skill, for instance before the first
    // successful use; it is logged and otherwise ignored.
    if (active == nullptr) {
        auto* owner = person();
        Flint::FlintLog::LogError("activeSkill is NULL,person=" +
                                  (owner != nullptr ? owner->Name() : std::string()));
    }
    return active;
}

void PersonSkill::AnimMsgSkilingBegine() {
    if (Skill* active = ActiveOrLog()) {
        // The skill begins first and the hook runs after it, so the hook sees the skill already
        // begun.
        active->SkillBegineS();
        if (OnSkillBegine)
            OnSkillBegine();
    }
}

void PersonSkill::AnimMsgPlaySound() {
    if (Skill* active = ActiveOrLog())
        active->PlaySound();
}

void PersonSkill::AnimMsgEnableSkillDamage() {
    if (Skill* active = ActiveOrLog()) {
        active->EnableDamageS();
        if (OnSkillEnableDemage)
            OnSkillEnableDemage();
    }
}

void PersonSkill::AnimMsgSkilingEnd() {
    // No skill is told of this stage; only the hook hears it.
    if (OnSkillEnd)
        OnSkillEnd();
}

void PersonSkill::AnimMsgSkilExit() {
    // Here the hook comes before the skill's own exit, the reverse of the begin and damage steps,
    // and it runs even when no skill is active.
    if (OnSkillExit)
        OnSkillExit();
    if (Skill* active = ActiveOrLog())
        active->SkillExitS();
}

const platform::OperationTable* PersonSkill::Operations() const {
    // Built once and shared by all instances, starting from the base class's entries. The strings
    // are lookup keys, so their spelling has to match whatever sends the messages, even if a
    // method is renamed.
    static const platform::OperationTable table =
        platform::OperationTable(FlintBehaviour::Operations())
            .Add("AnimMsgSkilingBegine", &PersonSkill::AnimMsgSkilingBegine)
            .Add("AnimMsgPlaySound", &PersonSkill::AnimMsgPlaySound)
            .Add("AnimMsgEnableSkillDamage", &PersonSkill::AnimMsgEnableSkillDamage)
            .Add("AnimMsgSkilingEnd", &PersonSkill::AnimMsgSkilingEnd)
            .Add("AnimMsgSkilExit", &PersonSkill::AnimMsgSkilExit);
    return &table;
}

}  // namespace Orvex::Data
