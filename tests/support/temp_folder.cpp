/*
 * Swaps two process-wide settings, AppFolder and XDG_DATA_HOME, for a new folder and puts them
 * back before deleting it. The old values must be saved before the new ones are set, and a
 * variable that was unset is unset again, not left empty.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <string>

#include "files/app_folder.h"

namespace nubiro::testing {

TempFolder::TempFolder() : previousAppFolder_(AppFolder) {
    std::string pattern = (std::filesystem::temp_directory_path() / "nubiro-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    AppFolder = path_;
    if (const char* data = std::getenv("XDG_DATA_HOME")) previousDataHome_ = data;
    setenv("XDG_DATA_HOME", (path_ / "data").c_str(), 1);
}

TempFolder::~TempFolder() {
    AppFolder = previousAppFolder_;
    if (previousDataHome_) {
        setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    // With an error code passed, a failed removal does not throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace nubiro::testing
