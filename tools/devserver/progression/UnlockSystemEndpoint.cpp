// The game server's system unlock. Each system of the batch is tested, in the order sent, with the
// client's own condition rules on the server's copies of the unlock tables against the stored record
// (what the client believes proves nothing); the first system without a row or whose conditions fail
// refuses the whole batch with a message naming it, and nothing is stored. Accepted systems get their
// flags, building systems their building records and the supporter artifacts their starting
// materials, in one transaction. A system already unlocked is accepted again without a second grant:
// the client asks again until it has heard the answer.
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/core/CharacterData.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Config::SystemUnlockConfigTable;
using Orvex::Config::SystemUnlockType;
using Orvex::Config::UnlockConditionsTable;
using Orvex::Data::CharacterData;
using Orvex::Data::CharacterDataProto;
using Orvex::Message::CommonMsg;

constexpr std::uint32_t SupporterArtifactMaterials[] = {100014, 100015, 100016, 100017};
constexpr std::int64_t SupporterArtifactGrant = 100;

// The building a building system adds, and whether its production starts counting now.
struct NewBuilding {
    std::uint32_t Id = 0;
    bool CountsFromNow = false;
};

NewBuilding BuildingOf(SystemUnlockType type) {
    switch (type) {
        case SystemUnlockType::MainCastle:
            return {3, true};
        case SystemUnlockType::Library:
            return {5, true};
        case SystemUnlockType::Vault:
            return {6, true};
        case SystemUnlockType::Tavern:
            return {4, true};
        case SystemUnlockType::Smithy:
            return {2, false};
        case SystemUnlockType::BlackMarket:
            return {1, false};
        case SystemUnlockType::Shop:
            return {7, false};
        default:
            return {};
    }
}

std::vector<std::uint32_t> Ids(const DevRequest& request) {
    std::vector<std::uint32_t> ids;
    for (const std::string& text : request.All("ids")) {
        std::uint32_t id = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        if (text.empty() || error != std::errc{} || end != text.data() + text.size())
            throw DevHttpError(400, "form field \"ids\" is not a system id: " + text);
        ids.push_back(id);
    }
    if (ids.empty())
        throw DevHttpError(400, "form field \"ids\" is missing");
    return ids;
}

void Grant(CharacterData& character, SystemUnlockType type) {
    CharacterDataProto& record = character.Record();
    if (const NewBuilding building = BuildingOf(type);
        building.Id != 0 && character.GetBuildingById(building.Id) == nullptr) {
        auto* added = character.AddBuilding(building.Id);
        if (building.CountsFromNow)
            SetTimestamp(added->mutable_lastrewardtime(), platform::DateTime::UtcNow());
    }
    // The first special pool's day and the new player's ten-draw discount start here.
    if (type == SystemUnlockType::Draw)
        SetTimestamp(record.mutable_drawunlocktime(), platform::DateTime::UtcNow());
    if (type == SystemUnlockType::SupporterArtifact) {
        for (std::uint32_t item : SupporterArtifactMaterials)
            AddHolding(record, item, SupporterArtifactGrant, nullptr);
    }
}

CommonMsg UnlockSystem(const DevRequest& request) {
    const std::vector<std::uint32_t> ids = Ids(request);
    const auto systems = ServerTable<SystemUnlockConfigTable>(request.Server());
    const auto conditions = ServerTable<UnlockConditionsTable>(request.Server());
    return Transact<CommonMsg>(request, [&](CharacterDataProto& record, CommonMsg&) {
        bool granted = false;
        CharacterData character(
            std::shared_ptr<CharacterDataProto>(&record, [](CharacterDataProto*) {}));
        // The conditions read a few of the record's lists: only those are indexed.
        character.InitCacheOnUse();
        for (std::uint32_t id : ids) {
            if (id == 0 || systems->Contents().Find(id) == nullptr)
                throw Refusal{"没有ID为" + std::to_string(id) + "的系统"};
            const SystemUnlockType type = SystemUnlockConfigTable::IdToUnlockType(id);
            for (const auto& [condition, param] : systems->GetUnlockConditions(type)) {
                if (!conditions->CanUnlock(character, condition, param))
                    throw Refusal{"系统" + std::to_string(id) + "未达到解锁条件"};
            }
            if (SystemUnlockConfigTable::IsSystemUnlocked(record.systemunlock(), type))
                continue;
            record.set_systemunlock(
                SystemUnlockConfigTable::UnlockSystem(record.systemunlock(), {type}));
            Grant(character, type);
            granted = true;
        }
        // A batch of systems all open already, asked again, leaves the record as it was.
        return granted;
    });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "CharacterData", "UnlockSystem", CommonMsg, UnlockSystem);

}  // namespace devserver
