// The requests the main battle sends, through the client's request path to the in-process local
// server: the client's request facade and reply policy (its web layer, run by the main thread while
// it waits as a driven client does, the server's HTTP threads, the endpoint, its state file, the
// answer handed to the main thread by an engine frame), for a character of the sample gear. Each
// kind timed in the whole process's CPU (user and system, client and server together) per request:
// the system unlock of a system the character may open (accepted again, as the client asks until it
// has heard the answer), the floor boss's challenge, a promotion (one a character: each promotes a
// character made for it, which has reported a battle since it met the stage's conditions, as a
// player's client does between battles), the idle report (one battle ending now, so each report moves the record
// and writes), beside a GET of a route that answers a fixed text over the same transport (the raw
// side: the exchange alone). The battle's budget is 150 us a request on four cores: run it pinned to
// four (taskset -c A,B,C,D).
#include "CpuTime.h"
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "MedianRatioReporter.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "Messages/OnHookMsg.pb.h"
#include "Messages/PromotionMsg.pb.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "devserver/DevServer.h"
#include "devserver/DevServerOptions.h"
#include "devserver/state/DevState.h"
#include "framework/schema/SchemaCodec.h"
#include "net/IRestCallUi.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "net/ReplyWait.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/GuestCredentials.h"
#include "platform/web/WebRequest.h"

namespace {

namespace fs = std::filesystem;
using Orvex::Net::CallWith;
using Orvex::Net::OXRestClient;
using Orvex::Net::RestRequest;

double ProcessCpu() {
    return CpuSeconds(RUSAGE_SELF);
}

// The main thread's CPU: the client's part (the server's threads do the rest).
double ClientCpu() {
    return CpuSeconds(RUSAGE_THREAD);
}

// Engine frames on the main thread until `done`, sleeping on the replies in flight between them.
template <class Done>
bool StepUntil(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
        Orvex::Net::ReplyWait::Await(std::chrono::seconds(10));
        platform::Engine::Instance().Step(0.0f);
    }
    return done();
}

// Nobody to answer a dialog: a failed call ends the bench's run of its kind.
class NoDialogs final : public Orvex::Net::IRestCallUi {
public:
    void ShowWaitMenu() override {}
    void HideWaitMenu() override {}
    void ShowNetConnectionFailed(int, std::function<void()>) override { failed = true; }
    void ShowNetConnectionHint(std::function<void()>, std::function<void()>) override {
        failed = true;
    }
    void Logout() override { failed = true; }
    bool failed = false;
};

// `T`'s call through the reply policy, awaited; its success, or nothing when no reply came.
template <class T>
std::optional<bool> Send(OXRestClient& rest, RestRequest<T> request) {
    std::optional<bool> accepted;
    CallWith<T>(rest, std::move(request),
                {.Settled = [&accepted](const T& reply) { accepted = reply.success(); }});
    StepUntil([&] { return accepted.has_value(); });
    return accepted;
}

struct Server {
    Server()
        : folder(fs::temp_directory_path() /
                 ("ulmarch-battle-requests-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        devserver::DevServerOptions options;
        options.StatePath = (folder / "state.db").string();
        options.SampleGear = true;
        // No client in the process loads the tables the server's rules read.
        options.PublishTables = true;
        server = std::make_unique<devserver::DevServer>(options);
        server->AddGet("/bench/raw", [](const std::string&) {
            devserver::DevReply reply;
            reply.Status = 200;
            reply.ContentType = "text/plain";
            reply.Body = "ok";
            return reply;
        });
        server->Start();
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<OXRestClient>();
        rest->SetUi(&dialogs);
        rest->CenterAPI().SetValue(server->CenterUrl() + "/");
        rest->API().SetValue(server->ApiUrl());
    }
    ~Server() {
        server->Stop();
        server.reset();
        fs::remove_all(folder);
    }

    // Signs in a new guest `uid` at the centre and makes its character; false when either failed.
    bool SignIn(const std::string& uid) {
        RestRequest<Orvex::Message::CenterAuthMsg> auth("ChannelBase", "Auth2");
        auth.AddParameter("uid", uid);
        auth.AddParameter("token", platform::sdk::GuestCredentials::Token(
                                       platform::sdk::GuestCredentials::DefaultKey, uid));
        auth.AddParameter("channelId", 1);
        auth.AddParameter("channelName", std::string("local"));
        auth.AddParameter("deviceid", std::string("bench"));
        auth.AddParameter("prefix", std::string("local"));
        std::optional<Orvex::Message::CenterAuthMsg> signedIn;
        rest->Call<Orvex::Message::CenterAuthMsg>(
            auth, [&](const Orvex::Message::CenterAuthMsg& reply) { signedIn = reply; }, true, {},
            &rest->center());
        if (!StepUntil([&] { return signedIn.has_value(); }) || !signedIn->success())
            return false;
        rest->Token().SetValue(signedIn->token());
        rest->IsAuthed().SetValue(true);
        Orvex::Message::LoginCreateMsg create;
        create.set_name(uid);
        create.set_gender(true);
        RestRequest<Orvex::Message::LoginMsg> request("Login", "Create");
        request.AddParameter("deviceid", std::string("bench"));
        request.AddParameter("channel", std::string("local"));
        request.AddParameter("param", Orvex::Data::SchemaCodec::ToJson(create));
        return Send(*rest, std::move(request)).value_or(false);
    }

    // Stands the token's character where the sample's promotion stages' conditions hold (at most
    // hero level 60 and floor 20), as a player who earned the promotion would: the stage's whole
    // experience and the rank it gives, so that the next report keeps them.
    bool MeetStageConditions(const std::string& token) {
        auto& state = server->State();
        const auto session = state.LookupToken(token);
        const auto character =
            session ? state.CharacterOn(session->AccountId, server->Options().ServerId)
                    : std::nullopt;
        if (!character)
            return false;
        auto record =
            Orvex::Data::SchemaCodec::ParseBinary<Orvex::Data::CharacterDataProto>(character->Data);
        const auto promotions = Orvex::Config::PromotionConfigTable::Instance();
        const auto ranks = Orvex::Config::HeroUpgradeTable::Instance();
        if (!promotions || !ranks)
            return false;
        record.set_exp(promotions->GetMaxExp(*ranks, record.level(), record.internallevel()));
        record.set_currentlevel(ranks->GetRankByTotalExp(record.level(), record.exp()));
        record.set_floor(20);
        state.SetCharacterData(character->Id, record.SerializeAsString());
        return true;
    }

    fs::path folder;
    std::unique_ptr<devserver::DevServer> server;
    NoDialogs dialogs;
    OXRestClient* rest = nullptr;
};

Server& TheServer() {
    static Server server;
    return server;
}

constexpr int Requests = 1000;

// `send` `Requests` times (each true when accepted), timed in the process's CPU.
template <class Send>
void Timed(benchmark::State& state, Send send, int requests = Requests) {
    for (auto _ : state) {
        const double before = ProcessCpu();
        const double client = ClientCpu();
        for (int i = 0; i < requests; ++i) {
            if (!send(i)) {
                state.SkipWithError("a request was not accepted");
                return;
            }
        }
        const double cpu = ProcessCpu() - before;
        state.SetIterationTime(cpu);
        state.counters["cpu_us_per_request"] = cpu * 1e6 / requests;
        state.counters["client_us_per_request"] = (ClientCpu() - client) * 1e6 / requests;
    }
}

// The idle report of one battle ending now (each report moves the record and writes).
bool ReportBattle(OXRestClient& rest) {
    Orvex::Message::BattleHookMsg report;
    auto* battle = report.add_battles();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    battle->mutable_endtime()->set_seconds(micros / 1'000'000);
    battle->mutable_endtime()->set_nanos(static_cast<std::int32_t>(micros % 1'000'000) * 1000);
    battle->set_monstercount(3);
    RestRequest<Orvex::Message::ResponseMsg> request("CharacterData", "Sync");
    request.AddParameter("report", report);
    return Send(rest, std::move(request)).value_or(false);
}

// The first system the new character may open, or 0.
std::uint32_t OpenableSystem(OXRestClient& rest) {
    for (std::uint32_t id = 1; id <= 60; ++id) {
        RestRequest<Orvex::Message::CommonMsg> request("CharacterData", "UnlockSystem");
        request.AddParameter("ids", id);
        if (Send(rest, std::move(request)).value_or(false))
            return id;
    }
    return 0;
}

void BM_UnlockSystem(benchmark::State& state) {
    Server& s = TheServer();
    if (!s.SignIn("bench-unlock")) {
        state.SkipWithError("the sign-in failed");
        return;
    }
    const std::uint32_t id = OpenableSystem(*s.rest);
    if (id == 0) {
        state.SkipWithError("no system opens for the sample character");
        return;
    }
    Timed(state, [&](int) {
        RestRequest<Orvex::Message::CommonMsg> request("CharacterData", "UnlockSystem");
        request.AddParameter("ids", id);
        return Send(*s.rest, std::move(request)).value_or(false);
    });
}

void BM_FightWithBoss(benchmark::State& state) {
    Server& s = TheServer();
    if (!s.SignIn("bench-boss")) {
        state.SkipWithError("the sign-in failed");
        return;
    }
    Timed(state, [&](int) {
        return Send(*s.rest, RestRequest<Orvex::Message::CommonMsg>("BossFight", "FightWithBoss"))
            .value_or(false);
    });
}

// A promotion a character, each signed in before the timing: the promotion is timed alone. The
// characters come in groups the server keeps parsed records for (those changed last), each having
// reported a battle after it met the conditions: in play, the record a promotion changes is the
// one the player's last report left, not one written past the server's own path.
void BM_Promote(benchmark::State& state) {
    Server& s = TheServer();
    constexpr int Characters = 200;
    constexpr int Group = 50;  // fewer than the records the server keeps parsed
    static int round = 0;
    for (auto _ : state) {
        double cpu = 0.0;
        double client = 0.0;
        for (int first = 0; first < Characters; first += Group) {
            std::vector<std::string> tokens;
            for (int c = first; c < first + Group; ++c) {
                if (!s.SignIn("bench-promote-" + std::to_string(round) + "-" + std::to_string(c))) {
                    state.SkipWithError("the sign-in failed");
                    return;
                }
                tokens.push_back(s.rest->Token().Value());
                if (!s.MeetStageConditions(tokens.back())) {
                    state.SkipWithError("the character's record was not found");
                    return;
                }
                if (!ReportBattle(*s.rest)) {
                    state.SkipWithError("a report was refused");
                    return;
                }
            }
            const double before = ProcessCpu();
            const double clientBefore = ClientCpu();
            for (const std::string& token : tokens) {
                s.rest->Token().SetValue(token);
                RestRequest<Orvex::Message::PromotionMsg> request("Promotion", "Promote");
                request.AddParameter("type", 0u);
                if (!Send(*s.rest, std::move(request)).value_or(false)) {
                    state.SkipWithError("a promotion was refused");
                    return;
                }
            }
            cpu += ProcessCpu() - before;
            client += ClientCpu() - clientBefore;
        }
        ++round;
        state.SetIterationTime(cpu);
        state.counters["cpu_us_per_request"] = cpu * 1e6 / Characters;
        state.counters["client_us_per_request"] = client * 1e6 / Characters;
    }
}

void BM_IdleReport(benchmark::State& state) {
    Server& s = TheServer();
    if (!s.SignIn("bench-idle")) {
        state.SkipWithError("the sign-in failed");
        return;
    }
    Timed(state, [&](int) { return ReportBattle(*s.rest); });
}

void BM_RawGet(benchmark::State& state) {
    Server& s = TheServer();
    const std::string url = s.server->BaseUrl() + "/bench/raw";
    Timed(state, [&](int) {
        long status = 0;
        platform::WebRequest::Get(url)->Send(
            [&status](const platform::WebResponse& response) { status = response.StatusCode; });
        return StepUntil([&] { return status != 0; }) && status == 200;
    });
}

#define BATTLE_REQUEST(name) \
    BENCHMARK(name)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)
BATTLE_REQUEST(BM_UnlockSystem);
BATTLE_REQUEST(BM_FightWithBoss);
BATTLE_REQUEST(BM_Promote);
BATTLE_REQUEST(BM_IdleReport);
BATTLE_REQUEST(BM_RawGet);

}  // namespace

int main(int argc, char** argv) {
    MediansReporter reporter([](const MediansReporter::Medians& medians) {
        const auto raw = medians.find("BM_RawGet");
        for (const char* name :
             {"BM_UnlockSystem", "BM_FightWithBoss", "BM_Promote", "BM_IdleReport"}) {
            const auto side = medians.find(name);
            if (side == medians.end() || raw == medians.end() ||
                raw->second.Counter("cpu_us_per_request") <= 0)
                continue;
            const double us = side->second.Counter("cpu_us_per_request");
            // The main thread's CPU is the client's (its request facade, curl, and the kernel's
            // loopback work on its side); the rest is the server's threads and their system time.
            const double client = side->second.Counter("client_us_per_request");
            const double rawUs = raw->second.Counter("cpu_us_per_request");
            const double rawClient = raw->second.Counter("client_us_per_request");
            std::printf(
                "%s: %.1f us of CPU a request (target <= 150), %.2f times the raw "
                "exchange (%.1f us: client %.1f, server %.1f); the client's main thread %.1f us "
                "of it, the server %.1f us\n",
                name, us, us / rawUs, rawUs, rawClient, rawUs - rawClient, client, us - client);
        }
    });
    return RunInterleaved(argc, argv, reporter);
}
