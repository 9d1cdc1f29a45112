// The bolts of the skills that leave a delayed blast on their enemies: each arcs for 0.4 s from
// above the caster's left shoulder to the middle of an enemy nearer than 20 (height counted) and,
// when that enemy is still there, hands it to the caster's arrival step. Bolts still flying when
// their holder ends or goes vanish without an arrival.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
}

namespace Orvex::Data {

class Person;
class PersonAttribute;

class DelayedBlastBolts {
public:
    static constexpr float REACH = 20;
    static constexpr float FLIGHT_SECONDS = 0.4f;
    using Arrival = std::function<void(Person& target)>;

    explicit DelayedBlastBolts(std::string flyEffect);
    ~DelayedBlastBolts();
    DelayedBlastBolts(const DelayedBlastBolts&) = delete;
    DelayedBlastBolts& operator=(const DelayedBlastBolts&) = delete;

    // One bolt at each of `enemies` strictly nearer than REACH to `caster`, in list order.
    void SpawnAll(Person& caster, const std::vector<Person*>& enemies, Arrival onArrive);
    // Ends every bolt in flight.
    void EndAll();
    std::size_t InFlight() const;

    // The delayed-blast status's parameters: [duration, the caster's values of this moment (cool-
    // down, ratio, static value), the caster, the skill id, physical, the explosion look, whether
    // the blast is announced].
    static std::vector<std::any> BlastParam(float duration, Person& caster, float coolDown,
                                            float ratio, float staticValue, std::uint32_t skillId,
                                            bool physical, const std::string& explodeEffect,
                                            bool announce);

private:
    struct Flights;
    void SpawnOne(Person& caster, Person& target);

    std::string _flyEffect;
    std::shared_ptr<Flights> _flights;
};

}  // namespace Orvex::Data
