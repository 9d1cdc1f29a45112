/*
 * Connects hero skills and their runes through MessageParamSkillInterface on the default message
 * broker. Publish sends a rune's values and callback; Listen filters by actor, and KeepCallBack
 * builds on it to store the callback of one sender. Readers check the value count with Carries
 * before indexing `param`, and callbacks unpack their std::any through BoolArgument or
 * CountArgument. SpawnShot stands apart from the messages and launches a rune's projectile.
 */
#include "battle/skills/hero/HeroRuneLink.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/DistantAttack.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "framework/FlintLog.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

platform::rx::Disposable HeroRuneLink::Listen(Person* owner, Handler handler) {
    return platform::rx::MessageBroker::Default().Receive<MessageParamSkillInterface>().Subscribe(
        [owner, handler = std::move(handler)](const MessageParamSkillInterface& m) {
            // The broker is shared by all actors, so without this test a handler would react to
            // another hero's runes.
            if (m.owner == owner)
                handler(m);
        });
}

void HeroRuneLink::Listen(Person* owner, Handler handler, platform::rx::CompositeDisposable& subs) {
    Listen(owner, std::move(handler)).AddTo(subs);
}

void HeroRuneLink::KeepCallBack(Person* owner, std::uint32_t id, RuneCallBack& slot,
                                platform::rx::CompositeDisposable& subs) {
    // `slot` is captured by reference and must outlive the subscription held in `subs`. A message
    // with an empty callback overwrites the slot too, so callers may find it empty.
    Listen(
        owner,
        [id, &slot](const MessageParamSkillInterface& m) {
            if (m.Id == id)
                slot = m.CallBack;
        },
        subs);
}

bool HeroRuneLink::Carries(const MessageParamSkillInterface& message, std::size_t count,
                           std::uint32_t readerId) {
    if (message.param.size() >= count)
        return true;
    Flint::FlintLog::LogErrorForamt(
        "skill {0}: message from skill {1} ignored: {2} values, {3} needed", readerId, message.Id,
        message.param.size(), count);
    return false;
}

std::uint32_t HeroRuneLink::TruncatedId(float value) {
    // Converting a float outside the target's range is undefined in C++, so such values are
    // stopped first. The maximum rounds up to 4294967296 as a float, which is why the test is >=
    // and not >. 12.7 gives 12; NaN and -1 give 0.
    if (!std::isfinite(value) || value < 0 ||
        value >= static_cast<float>(std::numeric_limits<std::uint32_t>::max()))
        return 0;
    return static_cast<std::uint32_t>(value);
}

bool HeroRuneLink::BoolArgument(const std::any& argument, std::uint32_t who, bool& value) {
    // The pointer form of any_cast yields null on a mismatch instead of throwing. The type must
    // match exactly, so an int 1 is refused, and `value` then keeps what it held.
    if (const bool* flag = std::any_cast<bool>(&argument)) {
        value = *flag;
        return true;
    }
    Flint::FlintLog::LogErrorForamt("skill {0}: callback argument ignored: not a bool", who);
    return false;
}

bool HeroRuneLink::CountArgument(const std::any& argument, std::uint32_t who, std::int32_t& value) {
    // Only std::int32_t passes; an unsigned or a float count is refused and leaves `value`
    // unchanged.
    if (const auto* count = std::any_cast<std::int32_t>(&argument)) {
        value = *count;
        return true;
    }
    Flint::FlintLog::LogErrorForamt("skill {0}: callback argument ignored: not a count", who);
    return false;
}

void HeroRuneLink::Publish(Person* owner, std::uint32_t id, std::vector<float> param,
                           RuneCallBack callBack) {
    platform::rx::MessageBroker::Default().Publish(
        MessageParamSkillInterface{owner, id, std::move(param), std::move(callBack)});
}

void HeroRuneLink::SpawnShot(const std::string& effect, Person* hero,
                             const platform::Quaternion& rotation, float radius, float moveDis,
                             float sr, std::uint32_t skillId, float staticValue) {
    auto* shot = BattleServices::PlayEffectAtPos(effect, hero->cachedTransform(), 0, 1, false);
    if (shot == nullptr)
        return;
    shot->GetTransform()->SetRotation(rotation);
    // The effect object may already carry the component, so it is reused, and the flags below are
    // set in either case.
    auto* go = shot->GetComponent<DistantShotGoSkill>();
    if (go == nullptr)
        go = shot->AddComponent<DistantShotGoSkill>();
    go->IsSupportSkill = false;
    go->IsPhysicalHurt = true;
    // The shot reads the list it is given for its whole flight; its end action keeps it alive.
    auto* attack = hero->personAtk();
    auto targets = std::make_shared<const std::vector<Person*>>(
        attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{});
    // Init gets a bare pointer to the list; the copy of `targets` in the end action is what owns
    // it once this method returns.
    go->Init(radius, moveDis, sr, hero, 3, skillId, false, staticValue, targets.get(),
             [targets](platform::GameObject* object, Person*) {
                 BattleServices::DestroyEffect(object);
             });
}

}  // namespace Orvex::Data
