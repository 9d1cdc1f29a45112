#include "debug/modes/FollowTaps.h"

#include <string>
#include <vector>

#include "battle/flow/GameManager.h"
#include "debug/modes/BattleTaps.h"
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

bool TownInFront() {
    const Data::GameManager* game = Data::GameManager::Instance();
    return game == nullptr || !game->isGameStart() || game->isRunBackGround();
}

// The artifact the hero has equipped is `artifact`.
bool Equipped(std::uint32_t artifact) {
    const auto& equipped = Data::UserData::Instance().Artifact()->Value();
    return equipped != nullptr && equipped->ID() == artifact;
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
    return Data::UserData::Instance().Floor()->Value() > _gearFloor;
}

bool Follow::Due() const {
    if (_route)
        return true;
    return (ArtifactDue() || GearDue()) && BattleTaps::TownReachable();
}

bool Follow::Press(const Print& print) {
    if (!_route && !ArtifactDue() && GearDue() && BattleTaps::TownReachable()) {
        _gearFloor = Data::UserData::Instance().Floor()->Value();
        _what = "wear the best equipment held";
        if (print)
            print("finger: " + _what + ": the role menu's one-key equip");
        _route = std::make_unique<TapRoute>(std::vector<TapRoute::Step>{
            {TapRoute::TownButton, &TownInFront},
            {"BottomBar/BtnCharacter"},
            {"RoleMenu/ViewHolder/btnOneKeyChangeEquip", {}, kOptionalSeconds}});
        _startedAt = platform::Time::timeAsDouble();
    }
    if (!_route) {
        if (_artifact != 0 && Equipped(_artifact))
            _artifact = 0;
        if (!Due())
            return false;
        const std::string artifact = std::to_string(_artifact);
        _what = "equip artifact " + artifact + " the floor boss asks for";
        if (print)
            print("finger: " + _what + ": to the vault");
        // The town's vault countdown hands out artifact 1 once it has run: collected on the way.
        _route = std::make_unique<TapRoute>(std::vector<TapRoute::Step>{
            {TapRoute::TownButton, &TownInFront},
            {"MainMenu/BtnVaultCountDown", {}, kOptionalSeconds},
            {"MainMenu/btnVault"},
            {"VaultMenu/AllArtifact/ScrollView/Grid/artifact" + artifact},
            {"VaultMenu/AllArtifact/BtnEquip"}});
        _lastAt = _startedAt = platform::Time::timeAsDouble();
    }
    const bool done = _route->Press();
    std::optional<std::string> stuck = done ? std::nullopt : _route->Stuck(kStuckSeconds);
    // A step tapped again and again that never leads on (a screen that does not open) ends it too.
    if (!done && !stuck && platform::Time::timeAsDouble() - _startedAt > kRouteSeconds)
        stuck =
            _route->NextPath() + " did not show in " + std::to_string(int(kRouteSeconds)) + " s";
    if (!done && !stuck)
        return true;
    _route.reset();
    if (print)
        print(stuck ? "finger missed: " + _what + ": " + *stuck : "finger: " + _what + ": tapped");
    return false;
}

}  // namespace Orvex::Debug::FollowTaps
