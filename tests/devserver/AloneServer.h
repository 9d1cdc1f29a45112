// ulmarch-devserver run as its own process on free ports, with signed-in players of their own
// accounts: what a modified client sends reaches the server exactly as it would in play.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "ServerProcess.h"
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
        std::vector<std::string> args{"--port",  "0",        "--socket-port", "0",
                                      "--state", "state.db", "--quiet"};
        args.insert(args.end(), extra.begin(), extra.end());
        process = std::make_unique<ServerProcess>(folder, args);
        ready = process->WaitFor("stop with");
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
    int _names = 0;
};

}  // namespace devserver
