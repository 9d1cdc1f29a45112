/*
 * Joins the player's record, the chat client and the daily tasks through hooks set by Install. The
 * client gets a source from which it can have an upload built, the user data gets a way to request
 * one, and the tasks get a lookup for send counters. The hooks find the client and the centre when
 * they are called, so neither has to exist at the time of Install.
 */
#include "features/social/chat/ChatServices.h"

#include "features/social/chat/ChatCenter.h"
#include "app/chat/ChatClient.h"
#include "features/progression/tasks/TaskSeams.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/SystemInfo.h"
#include "platform/rx/Factories.h"
#include "state/model/UserData.h"
#include "state/model/UserDataServices.h"
#include "state/records/FriendData.h"
#include "state/records/GuildData.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Chat {

std::uint32_t PlayerChatUploadSource::CurrentGuildId() const {
    return Data::StateTargets::Current().CurrentGuildId();
}

// Reads the user data afresh on each call. A missing name or avatar becomes an empty string, and
// empty friend slots are skipped.
Data::CharacterDataProto PlayerChatUploadSource::BuildUpload() const {
    const Data::UserData& user = Data::UserData::Instance();
    Data::CharacterDataProto record;
    record.set_id(user.ID()->Value());
    record.set_name(user.Name()->Value().value_or(""));
    record.set_avatar(user.Avatar()->Value().value_or(""));
    record.set_level(user.Level()->Value());
    record.set_gender(user.Gender()->Value());
    for (const auto& f : *user.Friends()) {
        if (!f)
            continue;
        auto* entry = record.add_friends();
        entry->set_id(f->ID());
        entry->set_relation(f->Relation());
    }
    // mutable_guilddata creates the submessage as soon as it is called, so a player without a
    // guild must not reach it.
    if (const auto& guild = user.GuildData()->Value())
        record.mutable_guilddata()->set_id(guild->ID()->Value());
    // These two field names do not describe their content: internallevel carries the server id and
    // artifactmodel the device identifier.
    record.set_internallevel(Data::UserData::ServerId());
    record.set_artifactmodel(platform::SystemInfo::DeviceUniqueIdentifier());
    try {
        // If the conversion throws, set_mood has not run yet, so the record goes out with mood
        // unset.
        record.set_mood(Data::SchemaCodec::ToJson(user.ToSimpleData()));
    } catch (const std::exception& e) {
        // The rest of the digest still serves the chat server.
        Flint::FlintLog::LogError(std::string("chat upload without the summary: ") + e.what());
    }
    return record;
}

void ChatServices::Install() {
    // Static because the client is handed its address and may use it long after Install returns.
    static const PlayerChatUploadSource source;
    ChatClient::SetUploadSource(&source);
    Data::UserDataServices::SetChatUpload([] {
        if (ChatClient* client = ChatClient::Instance())
            client->UploadUserData();
        else
            Flint::FlintLog::LogWarning("chat upload skipped: no chat client");
    });
    Tasks::TaskSeams::Current().ChatSendCount =
        [](std::int32_t channel) -> std::optional<platform::rx::Observable<std::int32_t>> {
        ChatCenter* centre = ChatCenter::Current();
        if (centre == nullptr)
            return std::nullopt;
        const auto found = centre->SendCount.find(static_cast<Data::ChatChannel>(channel));
        if (found == centre->SendCount.end() || !found->second)
            return std::nullopt;
        // Captured by value, so a later subscription does not depend on the map entry still being
        // there.
        auto count = found->second;
        return platform::rx::Create<std::int32_t>(
            [count](const platform::rx::Observer<std::int32_t>& o) { return count->Subscribe(o); });
    };
}

}  // namespace Orvex::Chat
