// The local game server's entry point.
#include <cstdio>

int main() {
  std::puts("ulmarch-devserver: not built yet");
  return 0;
}
