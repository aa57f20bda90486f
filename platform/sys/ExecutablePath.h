#pragma once
#include <string>

namespace sys {
// The folder of the running executable, ending with "/" (UTF-8).
std::string executableFolder();
}  // namespace sys
