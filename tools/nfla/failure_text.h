// Why file work failed, in the tool's English: worded from the file layer's results.
#pragma once

#include <string>

#include "files/file_result.h"

namespace nubiro::nfla {

// e.g. "cannot replace: No space left on device", naming the file first when it is not about,
// the file the message names already.
std::string FailureText(const FileResult& result, const std::string& about = {});

}  // namespace nubiro::nfla
