#pragma once
// Libraries named like the system libraries the program loads, planted beside it as anyone
// who can write to its folder could (tests/e2e/planted_library.c).
#include <string>
#include <vector>

namespace e2e {

// What a planted library leaves beside itself when some program loads it: "<name>.loaded".
inline constexpr const char* kLoadedMark = ".loaded";

// Plants one under the name of each system library the program loads; their names come back.
std::vector<std::string> plant_system_libraries(const std::string& folder);

} // namespace e2e
