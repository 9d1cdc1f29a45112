// ulmarch-devserver: the local game server as a process, on loopback, until interrupted.
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "devserver/DevServer.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

}  // namespace

int main(int argc, char** argv) {
  devserver::DevServerOptions options;
  options.HttpPort = 8340;
  options.SocketPort = 8341;
  options.StatePath = "ulmarch-devserver.db";
  bool quiet = false;

  CLI::App app{"The local game server: account centre, game API and socket on 127.0.0.1"};
  app.add_option("--port", options.HttpPort, "HTTP port of the account centre and the game API (0: any free)")
      ->check(CLI::Range(0, 65535));
  app.add_option("--socket-port", options.SocketPort, "port of the game socket (0: any free)")
      ->check(CLI::Range(0, 65535));
  app.add_option("--data-dir", options.DataDir, "folder of the sample game data")->check(CLI::ExistingDirectory);
  app.add_option("--state", options.StatePath, "SQLite file of accounts, tokens and characters (:memory: to forget)");
  app.add_flag("--quiet", quiet, "no line per request");
  CLI11_PARSE(app, argc, argv);

  if (!quiet) options.Log = [](std::string_view line) { std::cout << line << std::endl; };

  devserver::DevServer server(options);
  try {
    server.Start();
  } catch (const std::exception& e) {
    std::cerr << "ulmarch-devserver: " << e.what() << std::endl;
    return 1;
  }
  std::cout << "account centre " << server.CenterUrl() << "\ngame API       " << server.ApiUrl()
            << "\nsocket         127.0.0.1:" << server.SocketPort() << std::endl;

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  server.Stop();
  return 0;
}
