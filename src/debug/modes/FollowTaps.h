// FollowTaps: what a player does between fights where the game points at it, beyond the fight
// itself: the artifact a floor boss's story or hint asks to be equipped, taken from the vault; after
// each floor, the best equipment held put on by the role menu's one-key equip, and the visits the
// red points ask for (FollowVisits: skills, the seven-day gift, the line-up, tasks, mail, the
// equipment's refining and evolution, building upgrades). Each is a
// visit of taps on what the screens show (TapRoute), printed as `finger:` lines; the finger backs
// out of the town menus a visit opened once it is done, and the town's fight button brings the
// battle back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvex::Debug {
class TapRoute;
}

namespace Orvex::Debug::FollowTaps {

struct Visit;

class Follow {
public:
    using Print = std::function<void(const std::string&)>;
    // A route whose next step has not shown for this long is given up.
    static constexpr double kStuckSeconds = 30;
    // A route that left the ask unmet is tried again no sooner than this (game seconds).
    static constexpr double kAgainSeconds = 120;
    // A route that has not ended within this long is given up.
    static constexpr double kRouteSeconds = 60;
    // The red points are read again after this long on one floor (a boss that holds the hero).
    static constexpr double kReadAgainSeconds = 600;

    Follow();
    ~Follow();
    // A story the player read: the one that turns a floor boss down names the artifact it wants.
    void StoryRead(std::uint32_t story);
    // A guide the player read: a hint that says to equip an artifact before the boss names it.
    void GuideRead(std::uint32_t guide);
    // A new login: the red points are read again at once (the day's gifts wait behind it).
    void ReadAgain() { _askedFloor = 0; }
    // Cheap: a visit is under way, or one is due.
    bool Due();
    // A visit is under way (the menus it opens stay open until it is done).
    bool Busy() const { return _visit != nullptr; }
    // One frame of it: the next step tapped once it shows. True while a visit is under way.
    bool Press(const Print& print);

private:
    bool ArtifactDue() const;
    bool GearDue() const;
    bool RedPointsDue() const;
    void Start(Visit visit, const Print& print);
    void End(const Print& print, const std::string& line);

    std::unique_ptr<Visit> _visit;
    std::size_t _stage = 0;
    std::unique_ptr<TapRoute> _route;   // the taps of the stage under way
    double _stageAt = 0;                // when the stage under way started
    std::vector<Visit> _asked;          // visits the red points asked for, not made yet
    std::uint32_t _askedFloor = 0;      // the floor the red points were last read on
    std::size_t _supportersAtRead = 0;  // supporters held then: one who joins is fielded at once
    double _askedAt = 0;                // when they were last read
    std::uint32_t _artifact = 0;        // asked for by a story or hint, until it is equipped
    std::optional<double> _lastAt;      // when the last artifact visit started
    std::uint32_t _gearFloor = 0;       // the floor the hero last put on its best equipment on
};

}  // namespace Orvex::Debug::FollowTaps
