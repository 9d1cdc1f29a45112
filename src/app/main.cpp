// The client's entry point: runs headless against a game server.
#include <cstdio>

int main() {
  std::puts("ulmarch: client start-up is not built yet");
  return 0;
}
