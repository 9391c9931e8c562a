// Dates as the game server writes them in its answers: the forms the device stores ("2026-12-27
// 04:00:00", "Dec 27, 2026") and ISO 8601 ("2026-12-27T04:00:00", with fractions of a second, with
// "Z" or an offset such as "+09:00", or a bare date "2026-12-27"). A date with a zone is turned into the
// device's local time, the clock the game compares against; one without a zone is taken as it stands.
#pragma once
#include <optional>
#include <string_view>

#include "engine/clock.hpp"

namespace server_date {

// The date, or none when the text is in none of these forms or names no real date.
std::optional<engine::DateTime> Parse(std::string_view text);

}  // namespace server_date
