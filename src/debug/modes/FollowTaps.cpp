#include "debug/modes/FollowTaps.h"

#include <string>
#include <utility>
#include <vector>

#include "debug/modes/BattleTaps.h"
#include "debug/modes/FollowVisits.h"
#include "debug/modes/ModeDriver.h"
#include "state/model/UserData.h"
#include "state/records/ArtifactData.h"
#include "platform/engine/Time.h"

namespace Orvex::Debug::FollowTaps {

namespace {

// The stories by which a floor boss refuses the challenge while an owned artifact is not
// equipped, and that artifact.
struct ArtifactStory {
    std::uint32_t story;
    std::uint32_t artifact;
};
constexpr ArtifactStory kArtifactStories[] = {{2300, 1}, {2301, 2}};
// The hint the floor-29 boss's first fight gives: equip an artifact and challenge it again (the
// artifact the floor's gate wants).
constexpr ArtifactStory kArtifactHints[] = {{2120, 1}};

// How long a route waits for a step the screen shows only sometimes.
constexpr double kOptionalSeconds = 3;

// The artifact the hero has equipped is `artifact`.
bool Equipped(std::uint32_t artifact) {
    const auto& equipped = Data::UserData::Instance().Artifact()->Value();
    return equipped != nullptr && equipped->ID() == artifact;
}

std::uint32_t Floor() {
    return Data::UserData::Instance().Floor()->Value();
}

std::size_t HeldSupporters() {
    return Data::UserData::Instance().Supporters()->Count();
}

}  // namespace

Follow::Follow() = default;
Follow::~Follow() = default;

void Follow::StoryRead(std::uint32_t story) {
    for (const ArtifactStory& asked : kArtifactStories) {
        if (asked.story == story)
            _artifact = asked.artifact;
    }
}

void Follow::GuideRead(std::uint32_t guide) {
    for (const ArtifactStory& asked : kArtifactHints) {
        if (asked.story == guide)
            _artifact = asked.artifact;
    }
}

// An artifact asked for and not equipped yet (the vault's countdown may still run): the vault is
// visited again after a while, from a battle that may be left.
bool Follow::ArtifactDue() const {
    return _artifact != 0 && !Equipped(_artifact) &&
           (!_lastAt || platform::Time::timeAsDouble() - *_lastAt >= kAgainSeconds);
}

// A floor's boss pays a piece of equipment: after each floor (and once at the start) the player
// looks into the role menu, whose one-key equip shows while something better than worn is held.
bool Follow::GearDue() const {
    return Floor() > _gearFloor;
}

// The red points are read once a floor (and once at the start), and again while a floor holds the
// hero long; what they asked for waits its turn.
bool Follow::RedPointsDue() const {
    return !_asked.empty() || Floor() > _askedFloor ||
           platform::Time::timeAsDouble() - _askedAt >= kReadAgainSeconds ||
           HeldSupporters() > _supportersAtRead;
}

bool Follow::Due() {
    if (_visit)
        return true;
    return (ArtifactDue() || GearDue() || RedPointsDue()) && BattleTaps::TownReachable();
}

void Follow::Start(Visit visit, const Print& print) {
    if (print)
        print("finger: " + visit.what + ": " + visit.where);
    _visit = std::make_unique<Visit>(std::move(visit));
    _stage = 0;
    _route.reset();
    _stageAt = platform::Time::timeAsDouble();
}

void Follow::End(const Print& print, const std::string& line) {
    if (print)
        print(line);
    _visit.reset();
    _route.reset();
}

bool Follow::Press(const Print& print) {
    const double now = platform::Time::timeAsDouble();
    if (!_visit) {
        if (_artifact != 0 && Equipped(_artifact))
            _artifact = 0;
        if (!BattleTaps::TownReachable())
            return false;
        if (ArtifactDue()) {
            const std::string artifact = std::to_string(_artifact);
            _lastAt = now;
            // The town's vault countdown hands out artifact 1 once it has run: collected on the
            // way.
            Start({"equip artifact " + artifact + " the floor boss asks for",
                   "to the vault",
                   {Fixed({{TapRoute::TownButton, &TownInFront},
                           {"MainMenu/BtnVaultCountDown", {}, kOptionalSeconds},
                           {"MainMenu/btnVault"},
                           {"VaultMenu/AllArtifact/ScrollView/Grid/artifact" + artifact},
                           {"VaultMenu/AllArtifact/BtnEquip"}})}},
                  print);
        } else if (GearDue()) {
            _gearFloor = Floor();
            Start({"wear the best equipment held",
                   "the role menu's one-key equip",
                   {Fixed({{TapRoute::TownButton, &TownInFront},
                           {"BottomBar/BtnCharacter"},
                           {"RoleMenu/ViewHolder/btnOneKeyChangeEquip", {}, kOptionalSeconds}})}},
                  print);
        } else {
            const std::size_t supporters = HeldSupporters();
            if (Floor() > _askedFloor || now - _askedAt >= kReadAgainSeconds ||
                (_asked.empty() && supporters > _supportersAtRead)) {
                _askedFloor = Floor();
                _askedAt = now;
                _supportersAtRead = supporters;
                _asked = VisitsAsked();
            }
            if (_asked.empty())
                return false;
            Visit next = std::move(_asked.front());
            _asked.erase(_asked.begin());
            Start(std::move(next), print);
        }
    }
    if (_route) {
        const bool done = _route->Press();
        std::optional<std::string> stuck = done ? std::nullopt : _route->Stuck(kStuckSeconds);
        // A step tapped again and again that never leads on (a screen that does not open) ends it.
        if (!done && !stuck && now - _stageAt > kRouteSeconds)
            stuck = _route->NextPath() + " did not show in " + std::to_string(int(kRouteSeconds)) +
                    " s";
        if (stuck) {
            End(print, "finger missed: " + _visit->what + ": " + *stuck);
            return false;
        }
        if (done) {
            // The next stage reads the screen once this one's last tap has taken.
            _route.reset();
            ++_stage;
            _stageAt = now;
        }
        return true;
    }
    while (_stage < _visit->stages.size()) {
        std::optional<std::vector<TapRoute::Step>> steps = _visit->stages[_stage]();
        if (!steps) {
            if (now - _stageAt > kStuckSeconds) {
                End(print, "finger missed: " + _visit->what + ": its screen did not show");
                return false;
            }
            return true;
        }
        if (!steps->empty()) {
            _route = std::make_unique<TapRoute>(std::move(*steps));
            _stageAt = now;
            return true;
        }
        ++_stage;
    }
    End(print, "finger: " + _visit->what + ": tapped");
    return false;
}

}  // namespace Orvex::Debug::FollowTaps
