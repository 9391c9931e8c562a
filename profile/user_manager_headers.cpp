// The identity headers of every game-server request.
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "core/bwk_version.hpp"
#include "profile/user_manager.hpp"

namespace {

// A control character in a header value would end the header early and let the rest of the value
// become headers of its own.
bool FitsInHeader(std::string_view value) {
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

}  // namespace

engine::net::Headers UserManager::MakeHeaders() const {
  // The version service is made here when nothing has asked for it yet.
  const Brasswick::BWKVersion* version = Singleton<Brasswick::BWKVersion>::Instance();
  const int version_code = version ? version->version_code : 0;
  engine::net::Headers headers = {
      // Present, and empty, before the first login has stored the server's id.
      {"X-Bwk-Uid", uid()},
      {"X-bwk-access-token", access_token},
      {"X-bwk-version", std::to_string(version_code)},
      {"X-bwk-platform", engine::World::Get().device().PlatformName()},
  };
  for (auto& [name, value] : headers) {
    if (FitsInHeader(value)) continue;
    engine::Log::Warning("Identity header " + name + " refused: its value holds a control character; sent empty");
    value.clear();
  }
  return headers;
}
