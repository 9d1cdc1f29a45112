#include "devserver/progression/DevCharacterRecord.h"

#include "devserver/DevServer.h"
#include "devserver/http/DevHttpError.h"

namespace devserver {

void ChangeCharacterRecord(const DevRequest& request,
                           const std::function<void(Orvex::Data::CharacterDataProto&)>& change) {
    const DevSession& session = request.RequireSession();
    DevState& state = request.State();
    state.Transaction([&] {
        for (const DevCharacter& c : state.Characters(session.AccountId)) {
            if (c.ServerId != request.Server().Options().ServerId)
                continue;
            Orvex::Data::CharacterDataProto record;
            if (!record.ParseFromString(c.Data))
                throw DevHttpError(500, "stored character record does not parse");
            change(record);
            state.SetCharacterData(c.Id, record.SerializeAsString());
            return;
        }
        throw DevHttpError(400, "no character on this server");
    });
}

}  // namespace devserver
