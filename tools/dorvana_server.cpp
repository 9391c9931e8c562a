// dorvana-server: the fake game server as a program, for playing without a real server.
//   dorvana-server --port N [--resources DIR]
// Listens on 127.0.0.1 only (0 picks a free port), prints the base address on one line once it
// accepts connections, and serves until SIGINT or SIGTERM.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/fake_game_server.hpp"

namespace {

constexpr std::string_view kUsage =
    "usage: dorvana-server --port N [--resources DIR]\n"
    "  --port N         port on 127.0.0.1 to listen on (0: a free one)\n"
    "  --resources DIR  the game's resources (configuration and stages)\n";

std::optional<int> ParsePort(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  int port = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
  }
  if (port > 65535) return std::nullopt;
  return port;
}

}  // namespace

int main(int argc, char** argv) {
  dorvana::testing::FakeGameServerOptions options;
  std::optional<int> port;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if ((arg == "--port" || arg == "--resources") && i + 1 < argc) {
      const std::string_view value = argv[++i];
      if (arg == "--port") {
        port = ParsePort(value);
        if (!port) {
          std::cerr << "dorvana-server: not a port: " << value << "\n";
          return 2;
        }
      } else {
        options.resources_root = std::string(value);
      }
      continue;
    }
    std::cerr << "dorvana-server: unknown option " << arg << "\n" << kUsage;
    return 2;
  }
  if (!port) {
    std::cerr << kUsage;
    return 2;
  }
  options.port = *port;

  // A shell starts background jobs with SIGINT ignored, and an ignored signal never reaches sigwait.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  // Blocked before any thread starts, so that every thread inherits the mask and only sigwait sees them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  dorvana::testing::FakeGameServer server(options);
  if (!server.Start()) {
    std::cerr << "dorvana-server: cannot listen on 127.0.0.1:" << *port << "\n";
    return 1;
  }
  std::cout << "dorvana-server listening on " << server.base_url() << std::endl;

  int received = 0;
  sigwait(&signals, &received);
  server.Stop();
  return 0;
}
