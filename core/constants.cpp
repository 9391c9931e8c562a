/*
 * Reads both page addresses from the engine settings on each call.
 */
#include "core/constants.hpp"

#include "engine/world.hpp"

std::string Constants::StoreUrl() { return engine::settings().Get("store_url"); }
std::string Constants::ForumUrl() { return engine::settings().Get("forum_url"); }
