// The local server run alone (ulmarch-devserver, as the README starts it): its memory idle after
// start, busy right after 20 players signed in and posted idle reports, and idle again a few seconds
// later, as its anonymous memory (what the process itself holds: heap, stacks, tables) and its
// peak resident set; and what an idle report costs in wall time while busy and first thing after an
// idle spell. Each round is a fresh process on a fresh state file; medians and ranges over the
// rounds. Run pinned: taskset -c N devserver_memory_bench [rounds] [another build's
// ulmarch-devserver].
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/Integrity.h"
#include "platform/sdk/GuestCredentials.h"
#include "platform/web/WebForm.h"
#include "support/CheckoutPaths.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The resident set of `pid` in MB: all, anonymous, file-backed, and the peak of all so far.
struct Resident {
    double All = 0, Anon = 0, File = 0, Peak = 0;
};
// Picks four lines out of the kernel's status text for the process. A field whose line is absent,
// or a file that can't be opened, leaves its value at 0.
Resident ResidentOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    Resident r;
    std::string line;
    while (std::getline(status, line)) {
        // The kernel gives these values in kB: "VmRSS:   20480 kB" becomes 20.0. atof skips the
        // blanks and stops at the unit. The key must already have matched the start of the line,
        // since its length is skipped unchecked.
        const auto kb = [&](const char* key) {
            return std::atof(line.c_str() + std::strlen(key)) / 1024;
        };
        if (line.rfind("VmRSS:", 0) == 0)
            r.All = kb("VmRSS:");
        else if (line.rfind("RssAnon:", 0) == 0)
            r.Anon = kb("RssAnon:");
        else if (line.rfind("RssFile:", 0) == 0)
            r.File = kb("RssFile:");
        else if (line.rfind("VmHWM:", 0) == 0)
            r.Peak = kb("VmHWM:");
    }
    return r;
}

// A blocking HTTP/1.1 client on one kept connection.
class Connection {
public:
    // Connects to the loopback address only. A failed connect leaves fd_ at -1, which Post reports
    // as an empty answer, so callers need no separate check.
    explicit Connection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~Connection() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // The answer's status line and body; an empty status when the exchange failed.
    std::pair<std::string, std::string> Post(const std::string& path,
                                             const platform::WebForm& form) {
        // Encoded once, so that the check value, the Content-Length and the bytes sent all
        // describe the same body.
        const std::string body = form.Data();
        const std::string head =
            "POST " + path +
            " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + platform::WebForm::kContentType +
            "\r\nToken: " + Token + "\r\nrpcId: " + std::to_string(++rpcId_ % 60000) +
            "\r\nv: " + Orvex::Net::Integrity::ComputeText(body, Token) +
            "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        // A partial send counts as a failure. MSG_NOSIGNAL turns a connection closed by the server
        // into an error return instead of a signal that would end the benchmark.
        if (fd_ < 0 || ::send(fd_, head.data(), head.size(), MSG_NOSIGNAL) !=
                           static_cast<ssize_t>(head.size()))
            return {};
        std::string got;
        // Stays npos until the blank line after the headers has arrived; from then on it is the
        // total size of the answer, headers included.
        std::size_t need = std::string::npos;
        char buffer[1 << 14];
        while (need == std::string::npos || got.size() < need) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0)
                return {};
            got.append(buffer, static_cast<std::size_t>(n));
            const auto end = got.find("\r\n\r\n");
            if (need == std::string::npos && end != std::string::npos) {
                // The length must be in the headers, spelled exactly this way; a match beyond the
                // blank line belongs to the body and is refused.
                const auto length = got.find("Content-Length: ");
                if (length == std::string::npos || length > end)
                    return {};
                // The 4 skips the blank line's \r\n\r\n and the 16 skips "Content-Length: ". With
                // the headers ending at 80 and a length of 25, the answer is complete at 109
                // bytes.
                need = end + 4 + std::stoul(got.substr(length + 16));
            }
        }
        const auto end = got.find("\r\n\r\n");
        return {got.substr(0, got.find("\r\n")), got.substr(end + 4)};
    }
    // Empty until SignIn fills it. Post sends it as a header and also feeds it into the check
    // value.
    std::string Token;

private:
    int fd_ = -1;
    int rpcId_ = 0;
};

platform::WebForm Form(std::vector<std::pair<std::string, std::string>> fields) {
    platform::WebForm form;
    for (auto& [name, value] : fields)
        form.AddField(std::move(name), std::move(value));
    return form;
}

// The order matters: Auth2 yields the token, and Create is then sent with it on the same
// connection. The second step is judged by the Success field in its body, not by the status line.
bool SignIn(Connection& c, const std::string& uid) {
    const auto auth = c.Post("/UlmarchCenter/ChannelBase/Auth2",
                             Form({{"uid", uid},
                                   {"token", platform::sdk::GuestCredentials::Token(
                                                 platform::sdk::GuestCredentials::DefaultKey, uid)},
                                   {"channelId", "1"},
                                   {"channelName", "local"},
                                   {"deviceid", "d"},
                                   {"prefix", "local"}}));
    const auto at = auth.second.find("\"Token\":\"");
    if (auth.first.find(" 200") == std::string::npos || at == std::string::npos)
        return false;
    // The 9 is the length of the searched text, up to the value's opening quote. In
    // {"Token":"abc"} the match is at 1, the value starts at 10, the closing quote is at 13, and
    // 13 - 1 - 9 gives 3 characters.
    c.Token = auth.second.substr(at + 9, auth.second.find('"', at + 9) - at - 9);
    const auto created = c.Post("/UlmarchGame/Login/Create",
                                Form({{"deviceid", "d"},
                                      {"channel", "local"},
                                      {"param", R"({"Name":")" + uid + R"(","Gender":true})"}}));
    return created.second.find("\"Success\":true") != std::string::npos;
}

// Wall microseconds per idle report over `count` reports; negative when one failed.
double IdleReports(Connection& c, int count) {
    // The time covers building and signing the form as well as the round trip, one report after
    // another. The result is a mean, so count must be above zero.
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        if (c.Post("/UlmarchGame/CharacterData/Sync", Form({{"report", "{}"}}))
                .first.find(" 200") == std::string::npos)
            return -1;
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / count;
}

// RunRound divides 300 reports among the players, 15 each. The printed label spells out both
// numbers, so change them together.
constexpr int Players = 20;

struct Round {
    // All three readings come from the same process, so the peak in Idle also covers the start and
    // the busy spell.
    Resident Started, Busy, Idle;
    double BusyUs = 0, AfterIdleUs = 0;
};

// One server process: started, read, played, read again, stopped. False when it did not come up.
bool RunRound(const std::string& exe, const fs::path& folder, Round& round) {
    // Clears anything left under this name, so the server starts without an earlier state file.
    fs::remove_all(folder);
    fs::create_directories(folder);
    int out[2];
    if (::pipe(out) != 0)
        return false;
    const std::string state = (folder / "state.db").string();
    const pid_t pid = ::fork();
    // The child makes the pipe its standard output and becomes the server. Port 0 lets the system
    // choose free ports, which is why the parent has to read the port from the output. If exec
    // fails, _exit leaves without running the parent's exit handlers or flushing its copied
    // buffers.
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(exe.c_str(), exe.c_str(), "--port", "0", "--socket-port", "0", "--state",
                state.c_str(), "--quiet", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[512];
    // One read may bring only part of the start message, so text is gathered until this phrase
    // appears. The parent has closed its own write end, so a server that exits early ends the loop
    // with a read of 0.
    while (text.find("stop with") == std::string::npos) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    const auto centre = text.find("http://127.0.0.1:");
    bool ok = centre != std::string::npos;
    if (ok) {
        const int port = std::atoi(text.c_str() + centre + 17);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        round.Started = ResidentOf(pid);
        // Held by pointer because a Connection closes its socket when destroyed, so the vector
        // must not copy one as it grows. They are all closed at the end of this block, before the
        // server is told to stop.
        std::vector<std::unique_ptr<Connection>> players;
        // The first failure ends this loop and skips the later steps, but control still reaches
        // the kill, the wait and the cleanup below.
        for (int p = 0; ok && p < Players; ++p) {
            players.push_back(std::make_unique<Connection>(port));
            ok = SignIn(*players.back(), "memory-bench-" + std::to_string(p));
        }
        double reportUs = 0;
        for (int p = 0; ok && p < Players; ++p) {
            const double us = IdleReports(*players[static_cast<std::size_t>(p)], 300 / Players);
            ok = us > 0;
            // Each player sends the same number of reports, so adding a twentieth of each mean
            // gives the mean over all 300.
            reportUs += us / Players;
        }
        if (ok) {
            round.BusyUs = reportUs;
            round.Busy = ResidentOf(pid);
            // The players' connections stay open through the pause, so the idle reading is of a
            // server that still has its clients attached.
            std::this_thread::sleep_for(std::chrono::seconds(5));
            round.Idle = ResidentOf(pid);
            // A single report, since more would average away the cost of the first one. It comes
            // after the memory reading so as not to disturb it.
            round.AfterIdleUs = IdleReports(*players.front(), 1);
            ok = round.AfterIdleUs > 0;
        }
    }
    ::kill(pid, SIGTERM);
    // Waiting collects the child, so no process is left behind between rounds, and the folder is
    // removed only once the server has ended.
    int status = 0;
    ::waitpid(pid, &status, 0);
    fs::remove_all(folder);
    return ok;
}

// Sorts its own copy, which must not be empty. With an even count the upper of the two middle
// values is taken: of 4 values, the third smallest.
void Print(const char* label, std::vector<double> values, const char* unit) {
    std::sort(values.begin(), values.end());
    std::printf("%s: %.1f %s (%.1f-%.1f)\n", label, values[values.size() / 2], unit, values.front(),
                values.back());
}

}  // namespace

int main(int argc, char** argv) {
    // [rounds] [server executable]: another build's server, to compare.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string exe = argc > 2 ? argv[2] : TestSupport::DevServerExe();
    // The process id in the name keeps two runs at the same time from sharing a state file.
    const fs::path folder =
        fs::temp_directory_path() / ("ulmarch-memory-bench-" + std::to_string(::getpid()));
    std::vector<Round> all;
    for (int i = 0; i < rounds; ++i) {
        Round round;
        // One failed round ends the run with status 1, so medians are never printed over fewer
        // rounds than asked for.
        if (!RunRound(exe, folder, round)) {
            std::fprintf(stderr, "round %d: the server did not start or a request failed\n", i + 1);
            return 1;
        }
        all.push_back(round);
    }
    // Turns the rounds into one list of a chosen value; pick is any callable that takes a Round
    // and returns a number.
    const auto column = [&](auto pick) {
        std::vector<double> values;
        for (const Round& r : all)
            values.push_back(pick(r));
        return values;
    };
    std::printf("ulmarch-devserver, %d rounds, median (range)\n", rounds);
    Print("idle after start, anonymous", column([](const Round& r) { return r.Started.Anon; }),
          "MB");
    Print("busy with 20 players (signed in, 300 idle reports), anonymous",
          column([](const Round& r) { return r.Busy.Anon; }), "MB (goal < 40)");
    Print("  resident", column([](const Round& r) { return r.Busy.All; }), "MB");
    Print("idle after the players, anonymous", column([](const Round& r) { return r.Idle.Anon; }),
          "MB");
    // Read from the last sample, because the kernel's high-water mark includes everything before
    // it.
    Print("peak resident", column([](const Round& r) { return r.Idle.Peak; }), "MB (goal < 80)");
    Print("idle report, busy", column([](const Round& r) { return r.BusyUs; }), "us wall");
    Print("first idle report after the idle spell",
          column([](const Round& r) { return r.AfterIdleUs; }), "us wall");
    // The goals are only printed: a missed one does not change the exit status.
    return 0;
}
