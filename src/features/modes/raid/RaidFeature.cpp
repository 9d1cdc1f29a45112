/*
 * Plugs the raid code into the client by filling shared tables of callbacks that other areas call,
 * so those areas need not know the raid classes. The installed handlers look up the socket or the
 * world-boss manager at the moment they are called, not at installation, and log an error when it
 * is absent. Room data takes two paths: the player's own room is reached through the rules inside
 * RaidRoom, while the room gate gets a separate view built from a single reply.
 */
#include "features/modes/raid/RaidFeature.h"

#include <memory>
#include <optional>
#include <utility>

#include "Messages/GroupRaidMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "data/modes/GroupRoomData.h"
#include "features/modes/raid/GroupRaid.h"
#include "features/modes/raid/RaidRoom.h"
#include "features/modes/raid/RaidRoomRequests.h"
#include "features/modes/raid/SoloRaid.h"
#include "features/modes/raid/WorldBossManager.h"
#include "framework/FlintLog.h"
#include "net/OXTCPManager.h"
#include "state/updates/RaidTargets.h"
#include "ui/popups/PopupSeams.h"

namespace Orvex::Raid {
namespace {

// The room gate's look-up (command 54); the detail menu's parameter is the client's room record.
void GetRoom(std::uint32_t roomId, std::function<void(std::optional<UI::GroupRoomView>)> answer) {
    Net::OXTCPManager* socket = Net::OXTCPManager::Instance();
    // Without a socket `answer` is not called at all, so whoever asks must cope with hearing
    // nothing back.
    if (socket == nullptr) {
        Flint::FlintLog::LogError("GroupRaidGetRoom: no socket", Flint::FlintLogType::UI);
        return;
    }
    // A failed request is the socket's to report (logged there); the gate shows nothing.
    Raid::GetRoomById(
        *socket, roomId,
        [answer = std::move(answer)](const std::shared_ptr<const Message::GroupRoomInfo>& room) {
            if (!room) {
                answer(std::nullopt);  // an empty reply: no such room
                return;
            }
            UI::GroupRoomView view;
            view.Status = static_cast<std::int32_t>(room->status());
            view.MapID = room->mapid();
            view.Record = Data::GroupRoomData::From(*room);
            answer(std::move(view));
        });
}

}  // namespace

void RaidFeature::Install() {
    Data::RaidTargets targets;
    // The pointer stays good after the call: the room is a function-local static, built at the
    // first use and kept until the program ends.
    targets.GroupRoom = [] { return &RaidRoom::Instance().Rules(); };
    targets.GroupRaidCheckRoom = [] {
        if (auto* socket = Net::OXTCPManager::Instance())
            Raid::CheckRoom(*socket);
        else
            Flint::FlintLog::LogError("GroupRaidCheckRoom: no socket");
    };
    targets.ReceiveWorldBoss = [](const Message::WorldBossMsg& msg) {
        if (auto* manager = WorldBossManager::Instance())
            manager->ReceiveMessage(msg);
        else
            Flint::FlintLog::LogError("world-boss push dropped: no WorldBossManager");
    };
    // The targets are handed over whole, so a handler assigned to the local after this line would
    // not be installed.
    Data::RaidTargets::Install(std::move(targets));

    // This must stay a reference: the factories are set on the shared seams, and a copy would lose
    // them at the end of the function.
    auto& raids = Data::RaidManagerSeams::Current();
    raids.MakeRaid = &GroupRaid::Make;
    raids.MakeSolo = &SoloRaid::Make;

    InstallRoomGate();
    WorldBossManager::Install();
}

void RaidFeature::InstallRoomGate() {
    UI::PopupSeams::Current().GroupRaidGetRoom = GetRoom;
}

}  // namespace Orvex::Raid
