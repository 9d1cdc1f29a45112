// What a wait for a timeline reads of its player: the position and the length, in seconds. The
// timeline director implements it.
#pragma once

namespace Orvex::UI {

class IPlayableTime {
public:
    virtual ~IPlayableTime() = default;
    virtual double time() const = 0;
    virtual double duration() const = 0;
};

}  // namespace Orvex::UI
