/*
 * Checks how a log line travels from Log to the console and to LogCapture objects. Sink, echo and
 * console level belong to Log itself and outlast a test, so whatever a test changes has to be put
 * back. A capture records lines for as long as it lives and passes them on to the sink that was
 * there before it.
 */
#include "engine/log.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

class LogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // An empty function brings back the default sink, which prints to standard output.
    Log::SetSink({});
    Log::SetEcho(true);
  }
};

TEST_F(LogTest, DefaultSinkPrintsLevelAndText) {
  Log::SetSink({});
  Log::SetEcho(true);
  ::testing::internal::CaptureStdout();
  Log::Info("Splash start");
  Log::Warning("no clip \"bgm\"");
  Log::Error("broken");
  // With echo off, "quiet" doesn't appear in the expected output.
  Log::SetEcho(false);
  Log::Info("quiet");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[info] Splash start\n[warning] no clip \"bgm\"\n[error] broken\n");
}

TEST_F(LogTest, TheConsoleShowsFromItsLevelUpWhileACaptureGetsEveryLine) {
  Log::SetSink({});
  Log::SetEcho(true);
  // TearDown doesn't reset the console level, so the test saves it here and restores it itself.
  const LogLevel before = Log::ConsoleLevel();
  Log::SetConsoleLevel(LogLevel::Warning);
  ::testing::internal::CaptureStdout();
  {
    LogCapture log;
    Log::Debug("table column");
    Log::Info("login sent");
    Log::Warning("no clip");
    Log::Error("broken");
    // All four lines are recorded, though the console prints just the warning and the error: the
    // level filters the console, not the capture.
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Debug);
    EXPECT_TRUE(log.Contains("table column"));
  }
  Log::SetConsoleLevel(LogLevel::Debug);
  Log::Debug("shown now");
  Log::SetConsoleLevel(before);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[warning] no clip\n[error] broken\n[debug] shown now\n");

  struct Case {
    const char* name;
    std::optional<LogLevel> level;
  };
  // Names match in lower case only, and an unknown or empty name gives no level instead of a
  // default.
  for (const Case& c : {Case{"debug", LogLevel::Debug}, Case{"info", LogLevel::Info}, Case{"warning", LogLevel::Warning},
                        Case{"error", LogLevel::Error}, Case{"Debug", std::nullopt}, Case{"", std::nullopt},
                        Case{"verbose", std::nullopt}})
    EXPECT_EQ(Log::ParseLevel(c.name), c.level) << c.name;
}

TEST_F(LogTest, CaptureRecordsLinesAndStillEchoes) {
  Log::SetEcho(true);
  ::testing::internal::CaptureStdout();
  std::string printed;
  {
    LogCapture log;
    Log::Info("one");
    Log::Warning("two words");
    Log::Error("three");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[1].text, "two words");
    EXPECT_TRUE(log.Contains("two words"));
    // Contains compares with a whole line, ContainsSubstring with part of one.
    EXPECT_FALSE(log.Contains("two"));
    EXPECT_TRUE(log.ContainsSubstring("two"));
    EXPECT_EQ(log.Count(LogLevel::Info), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // Clearing drops the recorded lines only; what was echoed already still appears in the output
    // below.
    log.Clear();
    EXPECT_TRUE(log.lines().empty());
  }
  printed = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "[info] one\n[warning] two words\n[error] three\n");
}

TEST_F(LogTest, CapturesNestAndRestoreThePreviousSink) {
  std::vector<std::string> custom;
  Log::SetSink([&](LogLevel level, std::string_view text) {
    // The text arrives as a view, so it is copied into a string that can be kept after the call.
    custom.push_back(std::string(engine::ToString(level)) + ":" + std::string(text));
  });
  {
    LogCapture outer;
    Log::Info("a");
    {
      LogCapture inner;
      Log::Warning("b");
      ASSERT_EQ(inner.lines().size(), 1u);
      EXPECT_EQ(inner.lines()[0].text, "b");
    }
    Log::Error("c");
    // "b" was logged while the inner capture was active and still reached the outer one, between
    // "a" and "c".
    ASSERT_EQ(outer.lines().size(), 3u);
    EXPECT_EQ(outer.lines()[2].text, "c");
  }
  Log::Info("d");
  // The custom sink receives each line once, through two captures, one or none, so leaving a scope
  // restores the sink before it.
  EXPECT_EQ(custom, (std::vector<std::string>{"info:a", "warning:b", "error:c", "info:d"}));
}

}  // namespace
