// A request of the in-process local server as the client sends it: a signed form POST through the
// client's web layer (curl, run by the main thread while it waits for the answer, as a driven client
// does), the server's HTTP threads, its endpoint and its state file, the answer handed to the main
// thread by an engine frame. Timed in the whole process's CPU (user and
// system, client and server together) per request: the idle report (one battle record ending now,
// so each report moves the record: its change, its commit and its kept answer) and a request that reads only (the centre's notices), beside a GET of a
// route that answers a fixed text over the same transport (the raw side: the exchange alone). Then
// 1 and 16 clients of the server alone, each its own thread on its own kept connection posting idle
// reports for its own player: requests per second and the ratio of 16 to 1.
#include "CpuTime.h"
#include <benchmark/benchmark.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MedianRatioReporter.h"
#include "devserver/DevServer.h"
#include "devserver/DevServerOptions.h"
#include "net/Integrity.h"
#include "net/ReplyWait.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/GuestCredentials.h"
#include "platform/web/WebForm.h"
#include "platform/web/WebRequest.h"

namespace {

namespace fs = std::filesystem;

// An idle report of one battle that ended now, as the client sends it: each report moves the
// stored report time, so each one writes (a report that changes nothing writes nothing).
std::string IdleReport() {
    const auto now = std::chrono::system_clock::now();
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(
        text, sizeof text,
        R"({"Battles":[{"EndTime":"%04d-%02d-%02dT%02d:%02d:%02d.%06dZ","MonsterCount":3}]})",
        utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
        static_cast<int>(micros % 1000000));
    return text;
}

// The form's percent escapes for the report's few signs.
std::string FormEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_') {
            out.push_back(c);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
            out += escape;
        }
    }
    return out;
}

double ProcessCpu() {
    return CpuSeconds(RUSAGE_SELF);
}

// Waits on the main thread as a driven client does: engine frames until the answer has landed.
struct Answer {
    long Status = 0;
    std::string Body;
};
Answer Await(const std::shared_ptr<platform::WebRequest>& request) {
    Answer answer;
    bool done = false;
    request->Send([&](const platform::WebResponse& response) {
        answer.Status = response.StatusCode;
        answer.Body = response.Body;
        done = true;
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < end) {
        Orvex::Net::ReplyWait::Await(std::chrono::seconds(10));
        platform::Engine::Instance().Step(0.0f);
    }
    return answer;
}

// One player of the server: signed posts with rising rpc ids.
class Player {
public:
    explicit Player(const devserver::DevServer& server) : _server(server) {}

    Answer Post(const std::string& url, const std::vector<std::pair<std::string, std::string>>& f) {
        platform::WebForm form;
        for (const auto& [name, value] : f)
            form.AddField(name, value);
        auto request = platform::WebRequest::Post(url, form);
        request->SetRequestHeader("Token", _token);
        request->SetRequestHeader("rpcId", std::to_string(++_rpcId % 60000));
        request->SetRequestHeader("v", Orvex::Net::Integrity::ComputeText(form.Data(), _token));
        return Await(request);
    }

    bool SignInWithCharacter(const std::string& uid) {
        const Answer auth = Post(_server.CenterUrl() + "/ChannelBase/Auth2",
                                 {{"uid", uid},
                                  {"token", platform::sdk::GuestCredentials::Token(
                                                platform::sdk::GuestCredentials::DefaultKey, uid)},
                                  {"channelId", "1"},
                                  {"channelName", "local"},
                                  {"deviceid", "d"},
                                  {"prefix", "local"}});
        const auto at = auth.Body.find("\"Token\":\"");
        if (auth.Status != 200 || at == std::string::npos)
            return false;
        _token = auth.Body.substr(at + 9, auth.Body.find('"', at + 9) - at - 9);
        const Answer created = Post(_server.ApiUrl() + "/Login/Create",
                                    {{"deviceid", "d"},
                                     {"channel", "local"},
                                     {"param", R"({"Name":")" + uid + R"(","Gender":true})"}});
        return created.Status == 200 && created.Body.find("\"Success\":true") != std::string::npos;
    }

    const std::string& Token() const { return _token; }

private:
    const devserver::DevServer& _server;
    std::string _token;
    int _rpcId = 0;
};

struct Server {
    Server()
        : folder(fs::temp_directory_path() /
                 ("ulmarch-request-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        devserver::DevServerOptions options;
        options.StatePath = (folder / "state.db").string();
        // No client in the process loads the tables the idle rules read.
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
    }
    ~Server() {
        server->Stop();
        server.reset();
        fs::remove_all(folder);
    }
    fs::path folder;
    std::unique_ptr<devserver::DevServer> server;
};

Server& TheServer() {
    static Server server;
    return server;
}

constexpr int Requests = 2000;

void Report(benchmark::State& state, double cpu) {
    state.SetIterationTime(cpu);
    state.counters["cpu_us_per_request"] = cpu * 1e6 / Requests;
}

template <class Send>
void Timed(benchmark::State& state, Send send) {
    for (auto _ : state) {
        const double before = ProcessCpu();
        for (int i = 0; i < Requests; ++i) {
            if (send() != 200) {
                state.SkipWithError("a request was not answered 200");
                return;
            }
        }
        Report(state, ProcessCpu() - before);
    }
}

void BM_IdleReport(benchmark::State& state) {
    Server& s = TheServer();
    Player player(*s.server);
    if (!player.SignInWithCharacter("bench-idle")) {
        state.SkipWithError("the sign-in failed");
        return;
    }
    const std::string url = s.server->ApiUrl() + "/CharacterData/Sync";
    Timed(state, [&] {
        const Answer answer = player.Post(url, {{"report", IdleReport()}});
        if (answer.Body.find("\"Success\":true") == std::string::npos) {
            std::fprintf(stderr, "%ld %s\n", answer.Status, answer.Body.c_str());
            return 0L;
        }
        return answer.Status;
    });
}
BENCHMARK(BM_IdleReport)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

void BM_Notices(benchmark::State& state) {
    Server& s = TheServer();
    Player player(*s.server);
    if (!player.SignInWithCharacter("bench-notices")) {
        state.SkipWithError("the sign-in failed");
        return;
    }
    const std::string url = s.server->CenterUrl() + "/Announce/Get";
    Timed(state, [&] { return player.Post(url, {}).Status; });
}
BENCHMARK(BM_Notices)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

void BM_RawGet(benchmark::State& state) {
    Server& s = TheServer();
    const std::string url = s.server->BaseUrl() + "/bench/raw";
    Timed(state, [&] { return Await(platform::WebRequest::Get(url)).Status; });
}
BENCHMARK(BM_RawGet)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

// Idle reports from `clients` threads at once for 2 seconds of wall time, each client a player of
// its own with a kept connection, posting from its own thread (the web worker serves one engine):
// a blocking client over a socket of its own, as a second client process would.
void Clients(benchmark::State& state, int clients) {
    Server& s = TheServer();
    std::vector<std::string> tokens;
    for (int c = 0; c < clients; ++c) {
        Player player(*s.server);
        if (!player.SignInWithCharacter("bench-clients-" + std::to_string(clients) + "-" +
                                        std::to_string(c))) {
            state.SkipWithError("the sign-in failed");
            return;
        }
        tokens.push_back(player.Token());
    }
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::atomic<long> answered{0};
        std::atomic<long> failed{0};
        std::vector<std::thread> threads;
        const auto start = std::chrono::steady_clock::now();
        for (int c = 0; c < clients; ++c) {
            threads.emplace_back([&, c] {
                const int port = s.server->HttpPort();
                int rpcId = 0;
                const int fd = [&] {
                    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
                    sockaddr_in address{};
                    address.sin_family = AF_INET;
                    address.sin_port = htons(static_cast<std::uint16_t>(port));
                    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                    if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                        return -1;
                    return sock;
                }();
                if (fd < 0) {
                    failed += 1;
                    return;
                }
                std::string buffer(1 << 16, '\0');
                while (!stop.load()) {
                    const std::string body = "report=" + FormEscaped(IdleReport());
                    const std::string& token = tokens[c];
                    const std::string head =
                        "POST /UlmarchGame/CharacterData/Sync HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                        "Content-Type: application/x-www-form-urlencoded\r\nToken: " +
                        token + "\r\nrpcId: " + std::to_string(++rpcId % 60000) +
                        "\r\nv: " + Orvex::Net::Integrity::ComputeText(body, token) +
                        "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
                    if (::send(fd, head.data(), head.size(), MSG_NOSIGNAL) !=
                        static_cast<ssize_t>(head.size())) {
                        failed += 1;
                        break;
                    }
                    // The answer: its head, then Content-Length bytes of body.
                    std::string got;
                    std::size_t need = std::string::npos;
                    while (need == std::string::npos || got.size() < need) {
                        const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
                        if (n <= 0) {
                            failed += 1;
                            ::close(fd);
                            return;
                        }
                        got.append(buffer.data(), static_cast<std::size_t>(n));
                        const auto end = got.find("\r\n\r\n");
                        if (need == std::string::npos && end != std::string::npos) {
                            const auto length = got.find("Content-Length: ");
                            if (length == std::string::npos || length > end) {
                                failed += 1;
                                ::close(fd);
                                return;
                            }
                            need = end + 4 + std::stoul(got.substr(length + 16));
                        }
                    }
                    if (got.compare(0, 12, "HTTP/1.1 200") != 0)
                        failed += 1;
                    else
                        answered += 1;
                }
                ::close(fd);
            });
        }
        std::this_thread::sleep_for(std::chrono::seconds(2));
        stop = true;
        for (auto& thread : threads)
            thread.join();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (failed.load() != 0) {
            state.SkipWithError("a client's request failed");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["requests_per_s"] = static_cast<double>(answered.load()) / seconds;
    }
}
void BM_OneClient(benchmark::State& state) {
    Clients(state, 1);
}
BENCHMARK(BM_OneClient)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);
void BM_SixteenClients(benchmark::State& state) {
    Clients(state, 16);
}
BENCHMARK(BM_SixteenClients)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MediansReporter reporter([](const MediansReporter::Medians& medians) {
        const auto at = [&](const std::string& name) -> const MediansReporter::Median* {
            const auto found = medians.find(name);
            return found != medians.end() ? &found->second : nullptr;
        };
        const auto* raw = at("BM_RawGet");
        for (const char* name : {"BM_IdleReport", "BM_Notices"}) {
            const auto* side = at(name);
            if (side != nullptr && raw != nullptr && raw->Counter("cpu_us_per_request") > 0) {
                std::printf(
                    "%s: %.1f us of CPU a request, %.2f times the raw exchange (%.1f us)\n", name,
                    side->Counter("cpu_us_per_request"),
                    side->Counter("cpu_us_per_request") / raw->Counter("cpu_us_per_request"),
                    raw->Counter("cpu_us_per_request"));
            }
        }
        const auto* one = at("BM_OneClient");
        const auto* sixteen = at("BM_SixteenClients");
        if (one != nullptr && sixteen != nullptr && one->Counter("requests_per_s") > 0) {
            std::printf("16 clients: %.0f requests/s, %.2f times one client's %.0f\n",
                        sixteen->Counter("requests_per_s"),
                        sixteen->Counter("requests_per_s") / one->Counter("requests_per_s"),
                        one->Counter("requests_per_s"));
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
