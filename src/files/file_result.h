// What a file operation reports: success, or what went wrong in words for the user.
#pragma once

#include <string>

namespace nubiro {

struct FileResult {
    bool ok = false;
    std::string error;  // what went wrong, for the user; empty when ok
};

}  // namespace nubiro
