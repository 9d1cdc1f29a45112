// The scripted first battles' reports: each step a character reached ("LogTutorialGuide", ids 1001
// to 1005) and the end of the tutorial ("FinishTutorial"), stored per character in the state
// database ("tutorial_steps", "tutorial_finished") so tests can read how far a character got.
#include <cstdint>

#include "Messages/CommonMsg.pb.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"

namespace devserver {
namespace {

constexpr std::int64_t kFirstTutorialStep = 1001;
constexpr std::int64_t kLastTutorialStep = 1005;

// The session's character on this server; 400 without one.
std::int64_t TutorialCharacter(const DevRequest& request) {
    const DevSession& session = request.RequireSession();
    for (const DevCharacter& c : request.State().Characters(session.AccountId)) {
        if (c.ServerId == request.Server().Options().ServerId)
            return c.Id;
    }
    throw DevHttpError(400, "no character on this server");
}

Orvex::Message::CommonMsg LogTutorialGuide(const DevRequest& request) {
    const std::int64_t step = request.Int("id");
    if (step < kFirstTutorialStep || step > kLastTutorialStep)
        throw DevHttpError(400, "unknown tutorial step " + std::to_string(step));
    const std::int64_t character = TutorialCharacter(request);
    DevState& state = request.State();
    state.Execute(
        "INSERT INTO tutorial_steps (character, step, count) VALUES (?, ?, 1) "
        "ON CONFLICT (character, step) DO UPDATE SET count = count + 1",
        {character, step});
    Orvex::Message::CommonMsg reply;
    reply.set_success(true);
    return reply;
}

Orvex::Message::CommonMsg FinishTutorial(const DevRequest& request) {
    const std::int64_t character = TutorialCharacter(request);
    DevState& state = request.State();
    state.Execute("INSERT OR IGNORE INTO tutorial_finished (character) VALUES (?)", {character});
    Orvex::Message::CommonMsg reply;
    reply.set_success(true);
    return reply;
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Guide", "LogTutorialGuide", Orvex::Message::CommonMsg, LogTutorialGuide);
DEVSERVER_ENDPOINT(Game, "Guide", "FinishTutorial", Orvex::Message::CommonMsg, FinishTutorial);

}  // namespace devserver
