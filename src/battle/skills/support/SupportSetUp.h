// The set-up several supporter skills share at Init: the circle of the row's area (none when the row
// gives it no size) and the callback the actor's passive or rune of a given id hands over.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Orvex::Config {
class OneSkill;
}

namespace platform::rx {
class CompositeDisposable;
}

namespace Orvex::Data {

class Person;
class SkillRangeCircle;

class SupportSetUp {
public:
    // A circle on `owner`'s object around it of the row's radius; none, with one error, when the
    // radius is not above 0.
    static SkillRangeCircle* Circle(Person& owner, const Config::OneSkill& row);
    // `onLink` hears each link of `owner`'s passive `partner` that carries at least `count`
    // values (one error naming `reader` for a shorter one), while `subs` holds the subscription.
    using PartnerLink = std::function<void(const std::vector<float>& param)>;
    static void Partner(Person* owner, std::uint32_t partner, std::uint32_t reader,
                        std::size_t count, PartnerLink onLink,
                        platform::rx::CompositeDisposable& subs);
};

}  // namespace Orvex::Data
