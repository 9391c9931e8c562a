/*
 * Sends log lines to the installed sink or, when there is none, to standard output. The sink, the
 * echo switch and the console level share one state behind one mutex, held just long enough to
 * read or change them. LogCapture installs itself as the sink, keeps a copy of each line and
 * passes it on to the sink it found, or to the default output.
 */
#include "engine/log.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// The sink is shared so that a line can be written without holding the lock while the sink runs:
// a sink may itself log (a capture forwarding to the previous sink) without deadlocking.
struct LogState {
  std::mutex mutex;
  std::shared_ptr<const Log::Sink> sink;
  bool echo = true;
  LogLevel console_level = LogLevel::Info;
};

LogState& State() {
  // Built on first use, so that other statics can log while they are being constructed.
  static LogState state;
  return state;
}

void WriteDefault(LogLevel level, std::string_view text) {
  LogState& state = State();
  {
    std::lock_guard lock(state.mutex);
    // Levels compare in the order they are declared: at Warning, both Debug and Info are dropped.
    if (!state.echo || level < state.console_level) return;
  }
  std::string line;
  // The longest prefix, "[warning] ", has 10 characters and the line end adds one, so 12 spares a
  // second allocation.
  line.reserve(text.size() + 12);
  line += '[';
  line += ToString(level);
  line += "] ";
  line += text;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

std::shared_ptr<const Log::Sink> CurrentSink() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.sink;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the enumeration.
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  if (auto sink = CurrentSink()) {
    (*sink)(level, text);
  } else {
    WriteDefault(level, text);
  }
}

void Log::SetSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (sink) {
    // Only the state's reference is replaced: a Write that is still inside the old sink holds its
    // own.
    state.sink = std::make_shared<const Sink>(std::move(sink));
  } else {
    state.sink.reset();
  }
}

void Log::SetEcho(bool echo) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.echo = echo;
}

void Log::SetConsoleLevel(LogLevel level) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.console_level = level;
}

LogLevel Log::ConsoleLevel() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.console_level;
}

// Compares with ToString, so the two cannot drift apart. Case counts: "Info" gives none.
std::optional<LogLevel> Log::ParseLevel(std::string_view name) {
  for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
    if (name == ToString(level)) return level;
  return std::nullopt;
}

LogCapture::LogCapture() {
  // Must come before SetSink, which would otherwise make this capture its own predecessor.
  if (auto sink = CurrentSink()) previous_ = *sink;
  Log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back(LogLine{level, std::string(text)});
    if (previous_) {
      previous_(level, text);
    } else {
      // Calls the default output directly, since Log::Write would lead straight back into this
      // sink.
      WriteDefault(level, text);
    }
  });
}

// Puts back the sink found at construction, so nested captures must end in reverse order. An empty
// previous_ brings the default output back.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

bool LogCapture::ContainsSubstring(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

std::size_t LogCapture::Count(LogLevel level) const {
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

std::size_t LogCapture::CountOf(std::string_view text) const {
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace engine
