// The timed statuses that raise (or lower) attribute values of their carrier for their duration and
// take the change back once when they end. Parameters: [amount (float), duration (float, seconds)];
// each class names the buff entries or attack parts that its amount goes to, whether it lowers them
// (by the amount as given, or by its magnitude) and whether it shows its floating sprite.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "battle/statuses/StatusDuration.h"

namespace Orvex::Data {

class TimedAttributeStatus : public StatusDuration {
public:
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;

    // The signed change applied to each value.
    float Amount() const;

protected:
    // What the amount changes: a buff entry (added and subtracted) or an attack part C (multiplied
    // by 1 + amount and divided back).
    struct Change {
        enum class Kind { Buff, AttackPartC, SkillAttackPartC };
        Kind kind = Kind::Buff;
        std::uint32_t buff = 0;
    };
    static constexpr Change Buff(std::uint32_t id) { return {Change::Kind::Buff, id}; }
    static constexpr Change AttackPartC() { return {Change::Kind::AttackPartC, 0}; }
    static constexpr Change SkillAttackPartC() { return {Change::Kind::SkillAttackPartC, 0}; }
    // Where the status effect plays: under the actor's transform or its model's root bone.
    enum class EffectParent { Actor, ViewRootBone };
    // How the amount read becomes the change: added; subtracted as given (a negative amount
    // raises); or subtracted by its magnitude (a negative amount lowers alike).
    enum class Sign { Raise, Lower, LowerByMagnitude };

    TimedAttributeStatus(std::initializer_list<Change> changes,
                         EffectParent parent = EffectParent::Actor, Sign sign = Sign::Raise,
                         bool floatingInfo = false);

private:
    void Apply(bool add);

    std::array<Change, 2> _changes{};
    std::size_t _changeCount = 0;
    EffectParent _parent;
    Sign _sign;
    bool _floatingInfo;
    float _amount = 0;  // param[0] as read
};

}  // namespace Orvex::Data
