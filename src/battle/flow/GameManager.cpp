/*
 * Holds the manager's process-wide data, its construction and teardown, and a few checks on the
 * current mode and heroes. The class data lives in one lazily built static that the accessors hand
 * out by reference; Clear replaces three of its objects. The destructor detaches what still points
 * at the manager before its members go.
 */
#include "battle/flow/GameManager.h"

#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/SimpleUserData.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/team/Player.h"
#include "state/model/UserData.h"
#include "data/modes/BonusHunterType.h"

namespace Orvex::Data {
namespace {

struct ClassData {
    std::map<std::uint32_t, std::shared_ptr<SimpleUserData>> allFriendData;
    std::map<std::int32_t, std::map<std::uint32_t, std::shared_ptr<SimpleUserData>>> otherServer;
    // Held by pointer so that Clear can swap the whole property; setting a new value would keep
    // the old subscribers attached.
    std::unique_ptr<platform::rx::ReactiveProperty<std::pair<bool, bool>>> isNewMail =
        std::make_unique<platform::rx::ReactiveProperty<std::pair<bool, bool>>>(
            std::pair{false, false});
    std::unique_ptr<platform::rx::ReactiveProperty<std::shared_ptr<GuildInfo>>> guildInfo =
        std::make_unique<platform::rx::ReactiveProperty<std::shared_ptr<GuildInfo>>>();
    std::unique_ptr<platform::rx::ReactiveCollection<std::shared_ptr<Message::GuildMemberMsg>>>
        guildApplicants = std::make_unique<
            platform::rx::ReactiveCollection<std::shared_ptr<Message::GuildMemberMsg>>>();
};

ClassData& Statics() {
    static ClassData data;
    return data;
}

// Both null checks matter: without them a hero that has no actor would match a null person.
bool IsActorOf(const Player* hero, const Person* person) {
    return hero != nullptr && person != nullptr && hero->person() == person;
}

}  // namespace

std::map<std::uint32_t, std::shared_ptr<SimpleUserData>>& GameManager::AllFriendData() {
    return Statics().allFriendData;
}
std::map<std::string, std::function<void()>, std::less<>>& GameManager::LogoutResets() {
    static std::map<std::string, std::function<void()>, std::less<>> resets;
    return resets;
}
std::map<std::int32_t, std::map<std::uint32_t, std::shared_ptr<SimpleUserData>>>&
GameManager::OtherServerSimpleUserData() {
    return Statics().otherServer;
}
platform::rx::ReactiveProperty<std::pair<bool, bool>>& GameManager::IsNewMail() {
    return *Statics().isNewMail;
}
platform::rx::ReactiveProperty<std::shared_ptr<GuildInfo>>& GameManager::CurrentGuildInfo() {
    return *Statics().guildInfo;
}
platform::rx::ReactiveCollection<std::shared_ptr<Message::GuildMemberMsg>>&
GameManager::GuildApplicants() {
    return *Statics().guildApplicants;
}

// Destroys the old objects, so a reference taken from an accessor before this call must not be
// used after it. The friend and other-server summaries keep their contents.
void GameManager::Clear() {
    ClassData& data = Statics();
    data.guildInfo = std::make_unique<platform::rx::ReactiveProperty<std::shared_ptr<GuildInfo>>>();
    data.guildApplicants = std::make_unique<
        platform::rx::ReactiveCollection<std::shared_ptr<Message::GuildMemberMsg>>>();
    data.isNewMail = std::make_unique<platform::rx::ReactiveProperty<std::pair<bool, bool>>>(
        std::pair{false, false});
}

GameManager::GameManager()
    : _detailPlayerInfo(std::make_shared<DetailRecord>()),
      _detailVsPlayerInfo(std::make_shared<DetailRecord>()),
      _signedIn(UserData::SharedInstance()) {
    Roster.GameManager = this;
    MakeModeSlots();
}

GameManager::~GameManager() {
    // The guide gate hangs on the player's data, which is shared and can outlive this manager, so
    // it has to come off here.
    DropGuideGate();
    // Both capture this manager.
    _drugSub.Dispose();
    _subDoor.Dispose();
    // Only a manager that installed itself clears the services; otherwise destroying an unused one
    // would remove those of another manager.
    if (_servicesInstalled) {
        BattleServices::InstallFlow(nullptr);
        BattleServices::InstallStats(nullptr);
        BattleServices::InstallRoster(nullptr);
    }
}

bool GameManager::IsPlayingSubStory() const {
    const auto mode = static_cast<std::int32_t>(_currentMode());
    // Depends on the numeric order of GameMode: 13 and 15 count as sub-stories, while 14 and 21 do
    // not. Renumbering the enum changes the result.
    return (mode >= 10 && mode <= 13) || (mode >= 15 && mode <= 20);
}

bool GameManager::IsControllPlayer(const Person* person) const {
    return IsActorOf(ControllPlayer_, person);
}

bool GameManager::IsGhostPlayer(const Person* person) const {
    return IsActorOf(GhostPlayer, person);
}

}  // namespace Orvex::Data
