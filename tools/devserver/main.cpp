// ulmarch-devserver: the local game server as a process, on loopback, until interrupted.
#include <CLI/CLI.hpp>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "devserver/DevServer.h"
#include "devserver/http/EndpointRegistry.h"
#include "devserver/socket/SocketCommandRegistry.h"
#include "devserver/social/chat/DevChat.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) {
    stopRequested = true;
}

// The state file's default: the user's data folder (XDG), never the working copy.
std::string DefaultStatePath() {
    namespace fs = std::filesystem;
    fs::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        base = fs::path(home) / ".local" / "share";
    } else {
        base = fs::temp_directory_path();
    }
    return (base / "ulmarch" / "ulmarch-devserver.db").string();
}

// The folder the state file goes in; a bare file name lives in the working folder.
void CreateFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error(path + ": cannot create its folder " + folder.string() + ": " +
                                 error.message());
    }
}

// --list-endpoints: each request path and the source file that serves it, one per line, sorted,
// then each game socket command as "socket:<number>:<name>" with the file that adds it. The files
// are named from the checkout when its folder is there (a file name is unique in the server's
// folder), else by name alone.
void ListEndpoints() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(devserver::DevServerOptions::DefaultDataDir()).parent_path();
    std::map<std::string, std::string> where;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".cpp")
            where[it->path().filename().string()] =
                it->path().lexically_relative(folder.parent_path().parent_path()).string();
    }
    std::map<std::string, std::string> lines;
    for (const auto& endpoint : devserver::EndpointRegistry::Catalog().All()) {
        const char* base = endpoint.Service == devserver::DevService::Center
                               ? devserver::DevServer::kCenterPath
                               : devserver::DevServer::kGamePath;
        const auto found = where.find(endpoint.File);
        lines[base + endpoint.Resource] = found != where.end() ? found->second : endpoint.File;
    }
    // The handlers are made for a server that never starts: its state in memory, no port opened.
    devserver::DevServer server;
    std::map<int, std::string> commands;
    for (const auto& [cmd, path] : devserver::socket::SocketCommandRegistry::CommandFiles(server)) {
        const std::string file = fs::path(path).filename().string();
        const auto found = where.find(file);
        commands[cmd] = "socket:" + std::to_string(cmd) + ":" +
                        Orvex::Net::RPCCmdName(static_cast<Orvex::Net::RPCCmd>(cmd)) + ' ' +
                        (found != where.end() ? found->second : file);
    }
    for (const auto& [path, file] : lines)
        std::cout << path << ' ' << file << '\n';
    for (const auto& [cmd, line] : commands)
        std::cout << line << '\n';
    std::cout.flush();
}

}  // namespace

// The chat socket's port (it listens on an ephemeral port of its own; the account centre lists it).
static std::uint16_t ChatPort(const devserver::DevServer& server) {
    const auto* chat = server.Part<devserver::DevChatPart>();
    return chat != nullptr ? chat->Port() : 0;
}

int main(int argc, char** argv) {
    // Two malloc arenas for the server's dozen threads: one each (glibc's default, up to 8 a core)
    // keeps every thread's freed memory apart and resident, and the requests are short.
    ::mallopt(M_ARENA_MAX, 2);
    devserver::DevServerOptions options;
    options.HttpPort = 8340;
    options.SocketPort = 8341;
    options.StatePath = DefaultStatePath();
    // No client shares this process: the rules read the tables the server itself serves.
    options.PublishTables = true;
    // Any signed-in player could mail, push or announce to every other: off unless asked for.
    options.DevRequests = false;
    // A new character's first login plays the tutorial battle (the client starts it only for a
    // character at rank 1, level 1 that has not seen it).
    options.LoginExtraParams["Teach"] = "yes";
    bool quiet = false;

    CLI::App app{"The local game server: account centre, game API and socket on 127.0.0.1"};
    app.add_option("--port", options.HttpPort,
                   "HTTP port of the account centre and the game API (0: any free)")
        ->check(CLI::TypeValidator<int>("PORT"))
        ->check(CLI::Range(0, 65535));
    app.add_option("--socket-port", options.SocketPort, "port of the game socket (0: any free)")
        ->check(CLI::TypeValidator<int>("PORT"))
        ->check(CLI::Range(0, 65535));
    app.add_option("--data-dir", options.DataDir, "folder of the sample game data")
        ->check(CLI::ExistingDirectory);
    app.add_option("--state", options.StatePath,
                   "SQLite file of accounts, tokens and characters (:memory: to forget; default: "
                   "the user's data folder)");
    bool sampleGear = false;
    app.add_flag("--sample-gear", sampleGear,
                 "a new character is the client's sample character: past the first login, with "
                 "the sample hero, supporters and gear (and the sample fellows to meet)");
    app.add_option("--start-rank", options.StartRank,
                   "the hero level a new character starts at, its experience where it begins");
    app.add_flag("--quiet", quiet, "no line per request (errors still print)");
    app.add_flag("--dev-requests", options.DevRequests,
                 "answer the development requests (/UlmarchGame/Dev/...: mails, pushes, notices "
                 "and sample gear for any player)");
    bool listEndpoints = false;
    app.add_flag("--list-endpoints", listEndpoints,
                 "print each request path and the source file serving it, then exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11's own message; a usage error exits 2, as command-line tools do.
        const int rc = app.exit(e);
        return rc == 0 ? 0 : 2;
    }

    if (listEndpoints) {
        ListEndpoints();
        return 0;
    }

    // As the client's --sample-gear has its in-process server make them, so two clients' tours
    // play the same character as one client's.
    options.SampleGear = options.PastFirstLogin = sampleGear;
    if (!quiet)
        options.Log = [](std::string_view line) { std::cout << line << std::endl; };

    std::unique_ptr<devserver::DevServer> server;
    try {
        if (options.StatePath != ":memory:")
            CreateFolderOf(options.StatePath);
        server = std::make_unique<devserver::DevServer>(options);
        server->Start();
    } catch (const std::exception& e) {
        std::cerr << "ulmarch-devserver: " << e.what() << std::endl;
        return 1;
    }
    // Before the lines a caller waits for: a stop sent once they are out is a clean stop.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::cout << "account centre " << server->CenterUrl() << "\ngame API       " << server->ApiUrl()
              << "\nsocket         127.0.0.1:" << server->SocketPort()
              << "\nchat           127.0.0.1:" << ChatPort(*server) << "\nstate          "
              << options.StatePath << "\nstop with Ctrl+C or SIGTERM" << std::endl;
    while (!stopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server->Stop();
    return 0;
}
