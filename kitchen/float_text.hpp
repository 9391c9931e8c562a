// A float as the kitchen's log lines show it: the shortest text that reads back as the same value
// ("0.9", "1.5", "10").
#pragma once
#include <charconv>
#include <string>

inline std::string FloatText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("NaN");
}
