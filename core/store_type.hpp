// The store theme: selects resource folders, templates, clip names and the store name sent to the server.
#pragma once

enum class StoreType : int { kPPoki = 0, kSteakHouse = 1 };
