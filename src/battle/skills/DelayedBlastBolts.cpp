/*
 * Flies effect objects from a caster to its enemies and reports each landing. SpawnAll stores the
 * arrival step and starts the bolts; every flight's end callback goes through Flights::Land, which
 * decides whether the arrival still counts. Flights is shared state: this object owns it and the
 * callbacks hold it weakly, so a callback that fires after the holder is gone does nothing.
 * BlastParam stands apart and only packs values for the status.
 */
#include "battle/skills/DelayedBlastBolts.h"

#include <algorithm>

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillAttribute.h"
#include "framework/CommonExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

// Kept apart from DelayedBlastBolts so that flight callbacks need no pointer to the holder itself.
struct DelayedBlastBolts::Flights {
    std::vector<platform::WeakRef<platform::GameObject>> flying;
    Arrival onArrive;

    // Whether `bolt` was still in flight; it is ended either way.
    bool Land(platform::GameObject* bolt) {
        // A bolt cleared by EndAll is no longer listed, so its late callback gets false and brings
        // no arrival.
        const auto it = std::find_if(flying.begin(), flying.end(),
                                     [bolt](const auto& f) { return f.Get() == bolt; });
        const bool found = it != flying.end();
        if (found)
            flying.erase(it);
        if (bolt != nullptr)
            BattleServices::DestroyEffect(bolt);
        return found;
    }
};

DelayedBlastBolts::DelayedBlastBolts(std::string flyEffect)
    : _flyEffect(std::move(flyEffect)), _flights(std::make_shared<Flights>()) {}

DelayedBlastBolts::~DelayedBlastBolts() {
    EndAll();
}

void DelayedBlastBolts::SpawnAll(Person& caster, const std::vector<Person*>& enemies,
                                 Arrival onArrive) {
    // There is one arrival step for all bolts, so a second SpawnAll also changes it for those
    // still flying.
    _flights->onArrive = std::move(onArrive);
    const auto from = caster.GetTransform()->Position();
    // Entries must not be null. An enemy offset by (12, 0, 16) is exactly 20 away and gets no
    // bolt.
    for (auto* enemy : enemies)
        if ((enemy->GetTransform()->Position() - from).Magnitude() < REACH)
            SpawnOne(caster, *enemy);
}

void DelayedBlastBolts::SpawnOne(Person& caster, Person& target) {
    auto* transform = caster.GetTransform();
    auto* bolt = BattleServices::PlayEffectAtPos(
        _flyEffect, transform->Position() + platform::Vector3{-0.56f, 1.8f, 0},
        transform->Rotation(), 0, 1);
    if (bolt == nullptr)
        return;
    _flights->flying.emplace_back(bolt);
    const auto start = bolt->GetTransform()->Position();
    const auto end =
        target.GetTransform()->Position() + platform::Vector3{0, target.PhysicsHeight / 2, 0};
    // Start (0, 2, 0) and end (10, 1, 0) give a middle point of (5, 6.5, 0): halfway, then raised
    // by 5.
    const auto middle = (start + end) * 0.5f + platform::Vector3{0, 5, 0};
    const std::weak_ptr<Flights> flights = _flights;
    const platform::WeakRef<platform::GameObject> flying(bolt);
    const platform::WeakRef<Person> aimed(&target);
    Flint::CommonExtensions::MoveBezier(
        bolt->GetTransform(), FLIGHT_SECONDS, start, middle, end, [flights, flying, aimed] {
            const auto state = flights.lock();
            if (state == nullptr || !state->Land(flying.Get()))
                return;  // ended with its holder
            // Land has already taken the bolt off the list, so the arrival step sees InFlight
            // without it.
            if (auto* reached = aimed.Get(); reached != nullptr && state->onArrive)
                state->onArrive(*reached);
        });
}

void DelayedBlastBolts::EndAll() {
    // The list is emptied before any effect is destroyed, so a callback running meanwhile finds
    // nothing to land.
    auto bolts = std::move(_flights->flying);
    _flights->flying.clear();
    for (auto& bolt : bolts)
        if (auto* shown = bolt.Get())
            BattleServices::DestroyEffect(shown);
}

std::size_t DelayedBlastBolts::InFlight() const {
    return _flights->flying.size();
}

std::vector<std::any> DelayedBlastBolts::BlastParam(float duration, Person& caster, float coolDown,
                                                    float ratio, float staticValue,
                                                    std::uint32_t skillId, bool physical,
                                                    const std::string& explodeEffect,
                                                    bool announce) {
    // The status keeps its own record of the values: it may outlive the skill.
    auto values = std::make_shared<SkillAttribute>();
    values->Init(coolDown, ratio, caster.PersonAttr(), staticValue);
    // std::any_cast needs the exact type, so a reader must ask for shared_ptr<const
    // SkillAttribute>, Person* and std::uint32_t as packed here.
    return {std::any(duration), std::any(std::shared_ptr<const SkillAttribute>(std::move(values))),
            std::any(&caster),  std::any(skillId),
            std::any(physical), std::any(std::string(explodeEffect)),
            std::any(announce)};
}

}  // namespace Orvex::Data
