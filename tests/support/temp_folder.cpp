#include "support/temp_folder.h"

#include <cstdlib>
#include <string>

#include "files/app_folder.h"

namespace nubiro::testing {

TempFolder::TempFolder() : previousAppFolder_(AppFolder) {
    std::string pattern = (std::filesystem::temp_directory_path() / "nubiro-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    AppFolder = path_;
}

TempFolder::~TempFolder() {
    AppFolder = previousAppFolder_;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace nubiro::testing
