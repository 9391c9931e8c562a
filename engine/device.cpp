/*
 * Gives the device a lasting identifier and filters the web addresses it is asked to open. The
 * identifier is settled on the first call to Identifier: memory first, then the file in the data
 * folder, then a new one that is written back for later runs. File trouble is logged and never
 * stops the caller from getting an identifier. OpenURL checks an address, then records and logs
 * it.
 */
#include "engine/device.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>
#include <unistd.h>

#include "engine/log.hpp"

namespace engine {
namespace {

constexpr std::size_t kIdentifierLength = 32;
// The identifier travels in request headers: only plain characters are accepted back from the file.
constexpr std::size_t kMaxStoredIdentifier = 128;

bool IsPlainIdentifier(std::string_view id) {
  // An empty identifier must be refused: Identifier takes an empty id_ to mean that none has been
  // settled yet.
  if (id.empty() || id.size() > kMaxStoredIdentifier) return false;
  return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

std::string MakeIdentifier() {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string id;
  id.reserve(kIdentifierLength);
  try {
    std::random_device device;
    while (id.size() < kIdentifierLength) {
      unsigned int bits = device();
      // Each draw supplies up to eight hex digits, four bits at a time from the low end, so 32
      // digits take four draws.
      for (int i = 0; i < 8 && id.size() < kIdentifierLength; ++i, bits >>= 4) id += kHex[bits & 0xf];
    }
  } catch (const std::exception&) {
    // No entropy source: a clock-seeded generator still gives an identifier unlikely to repeat.
    std::mt19937_64 gen(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                        (static_cast<std::uint64_t>(::getpid()) << 32));
    // The device may have failed partway; the digits gathered so far are dropped so that the whole
    // identifier comes from one generator.
    id.clear();
    while (id.size() < kIdentifierLength) id += kHex[gen() & 0xf];
  }
  return id;
}

std::optional<std::string> ReadIdentifier(const std::filesystem::path& file) {
  std::error_code ec;
  // A missing file is the normal first run, so it gives no warning, unlike a file with unusable
  // content.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string text;
  std::getline(in, text);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  if (!IsPlainIdentifier(text)) {
    Log::Warning("Device: the identifier in " + file.string() + " is not a plain identifier; making a new one");
    return std::nullopt;
  }
  return text;
}

// Written to a temporary file and renamed, so that a crash never leaves a half-written identifier.
bool WriteIdentifier(const std::filesystem::path& file, const std::string& id, std::string& reason) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    reason = ec.message();
    return false;
  }
  std::filesystem::path temp = file;
  // Beside the target, so that the rename stays within one folder and replaces the file in one
  // step.
  temp += ".tmp";
  {
    // The enclosing block closes the stream before the file is renamed.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      reason = "cannot create " + temp.string();
      return false;
    }
    out << id << '\n';
    // Pushes the buffered text out now, so that a full disk shows up in the check below and not
    // unnoticed at closing.
    out.flush();
    if (!out) {
      reason = "cannot write " + temp.string();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    // Taken before the removal, which reuses ec and would overwrite the cause.
    reason = ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

// "http://" or "https://" in any letter case, followed by something.
bool IsWebAddress(std::string_view url) {
  auto starts_with_ci = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  if (!starts_with_ci("http://") && !starts_with_ci("https://")) return false;
  // Control characters are refused anywhere in the address, which also keeps line breaks out of
  // the log line that OpenURL writes for accepted ones.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// For refused text, which may hold anything: each control character becomes '?', so that the
// warning stays on one line.
std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  return out;
}

}  // namespace

Device::Device(std::filesystem::path data_dir) : data_dir_(std::move(data_dir)) {}

const std::string& Device::Identifier() {
  if (!id_.empty()) return id_;
  // Without a data folder nothing is read or written, and the identifier lasts as long as this
  // Device.
  if (data_dir_.empty()) {
    id_ = MakeIdentifier();
    return id_;
  }
  const std::filesystem::path file = data_dir_ / "device_id";
  if (std::optional<std::string> stored = ReadIdentifier(file)) {
    id_ = std::move(*stored);
    return id_;
  }
  // Stored in id_ before the write is tried, so even if that fails, later calls return the same
  // identifier.
  id_ = MakeIdentifier();
  std::string reason;
  if (!WriteIdentifier(file, id_, reason)) {
    Log::Warning("Device: could not keep the device identifier in " + file.string() + " (" + reason +
                 "); using an identifier for this run only");
  }
  return id_;
}

bool Device::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warning("Device: refused to open \"" + Printable(url) + "\" (only http and https addresses are opened)");
    return false;
  }
  opened_.emplace_back(url);
  Log::Info("Device: opening " + std::string(url));
  return true;
}

}  // namespace engine
