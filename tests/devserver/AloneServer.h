// ulmarch-devserver run as its own process on free ports, with signed-in players of their own
// accounts: what a modified client sends reaches the server exactly as it would in play.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "ServerProcess.h"
#include "devserver/state/DevState.h"
#include "support/LocalServerCalls.h"

namespace devserver {

// A play reply's Success and Message.
struct PlayReply {
    bool Success = false;
    std::string Message;
};
inline PlayReply Send(Orvex::TestSupport::LocalServerCalls& calls, const std::string& path,
                      const httplib::Params& fields) {
    const auto json = nlohmann::json::parse(calls.PostText(path, fields));
    return {json.value("Success", false), json.value("Message", std::string())};
}

class AloneServer {
public:
    explicit AloneServer(std::vector<std::string> extra = {}) {
        _args = {"--port", "0", "--socket-port", "0", "--state", "state.db", "--quiet"};
        _args.insert(_args.end(), extra.begin(), extra.end());
        process = std::make_unique<ServerProcess>(folder, _args);
        ready = process->WaitFor("stop with");
    }

    // Stops the server, runs `edit` on the stored records of `ids` (what no request can set, such
    // as a character made an hour ago) and starts it again on the same state, on new ports: the
    // players sign in again (SignedIn).
    void EditStopped(const std::vector<std::uint32_t>& ids,
                     const std::function<void(Orvex::Data::CharacterDataProto&)>& edit) {
        ASSERT_EQ(process->Terminate(), 0) << process->Err();
        process.reset();
        {
            DevState state((folder / "state.db").string());
            for (const std::uint32_t id : ids) {
                Orvex::Data::CharacterDataProto record;
                ASSERT_TRUE(record.ParseFromString(state.FindCharacter(id)->Data)) << id;
                edit(record);
                state.SetCharacterData(id, record.SerializeAsString());
                // The kept rankings index a record as it is stored through the server: dropped
                // here, the edited record is indexed again as the server starts.
                state.Execute("DELETE FROM character_scores WHERE id = ?", {std::int64_t{id}});
            }
        }
        std::filesystem::remove(folder / "stdout.txt");  // its start line names the new ports
        process = std::make_unique<ServerProcess>(folder, _args);
        ready = process->WaitFor("stop with");
        ASSERT_TRUE(ready) << process->Err();
    }
    // The calls of an existing account signed in again.
    Orvex::TestSupport::LocalServerCalls SignedIn(const std::string& uid) {
        auto calls = Orvex::TestSupport::LocalServerCalls::AtPort(process->HttpPort());
        EXPECT_TRUE(calls.SignIn(uid)) << uid;
        return calls;
    }

    // A new account with a new character; the calls carry its session.
    Orvex::TestSupport::LocalServerCalls NewPlayer(const std::string& uid,
                                                   std::uint32_t* character = nullptr) {
        auto calls = Orvex::TestSupport::LocalServerCalls::AtPort(process->HttpPort());
        const std::uint32_t id = calls.SignInWithNewCharacter(uid, "P" + std::to_string(++_names));
        EXPECT_NE(id, 0u) << uid;
        if (character != nullptr)
            *character = id;
        return calls;
    }
    // The player's stored record as the server answers it.
    static Orvex::Data::CharacterDataProto Record(Orvex::TestSupport::LocalServerCalls& calls) {
        return calls.Post<Orvex::Data::CharacterDataProto>("/UlmarchGame/CharacterData/Get", {});
    }

    TempFolder folder;
    std::unique_ptr<ServerProcess> process;
    bool ready = false;

private:
    std::vector<std::string> _args;
    int _names = 0;
};

}  // namespace devserver
