// The engine's log: debug, info, warning and error lines. Tests capture them (every level) to assert on
// exact texts; the console shows the lines from a chosen level up.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  // Diagnostics: the contents of loaded tables and answers, lookups that found nothing where that is usual.
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Replaces where lines go; an empty sink restores the default (standard output, "[info] text").
  static void SetSink(Sink sink);
  // Default sink on or off (tests keep the console quiet).
  static void SetEcho(bool echo);
  // The lowest level the default sink prints (info unless set); other sinks, captures too, get every line.
  static void SetConsoleLevel(LogLevel level);
  static LogLevel ConsoleLevel();
  // "debug", "info", "warning" or "error"; none for any other text.
  static std::optional<LogLevel> ParseLevel(std::string_view name);
};

// Collects every line written while it lives (nests: the previous sink is restored and still receives lines).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;             // a line equal to text
  bool ContainsSubstring(std::string_view text) const;    // a line containing text
  std::size_t Count(LogLevel level) const;
  std::size_t CountOf(std::string_view text) const;  // lines equal to text
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  Log::Sink previous_;
};

const char* ToString(LogLevel level);

}  // namespace engine
