/*
 * Holds one replaceable function pointer and calls it again for each lookup.
 */
#include "core/player_record.hpp"

namespace {
PlayerRecord* (*g_source)() = nullptr;
}

PlayerRecord* PlayerRecord::Current() { return g_source ? g_source() : nullptr; }
void PlayerRecord::SetSource(PlayerRecord* (*source)()) { g_source = source; }
