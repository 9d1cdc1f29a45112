// The set-up several supporter skills share at Init: the circle of the row's area (none when the row
// gives it no size) and the callback the actor's passive or rune of a given id hands over.
#pragma once

#include <any>
#include <cstdint>
#include <functional>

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
};

}  // namespace Orvex::Data
