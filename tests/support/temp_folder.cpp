#include "support/temp_folder.h"

#include <cstdlib>
#include <string>

#include "files/app_folder.h"

namespace nubiro::testing {

namespace {

// Each variable and the folder inside the temporary one it points at.
struct HomeVariable {
    const char* name;
    const char* folder;
};
constexpr std::array<HomeVariable, 4> HomeVariables = {{
    {"HOME", "home"},
    {"XDG_CONFIG_HOME", "config"},
    {"XDG_DATA_HOME", "data"},
    {"XDG_CACHE_HOME", "cache"},
}};

}  // namespace

TempFolder::TempFolder() : previousAppFolder_(AppFolder) {
    std::string pattern = (std::filesystem::temp_directory_path() / "nubiro-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    AppFolder = path_;
    for (std::size_t i = 0; i < HomeVariables.size(); ++i) {
        if (const char* value = std::getenv(HomeVariables[i].name)) previousHomes_[i] = value;
        setenv(HomeVariables[i].name, (path_ / HomeVariables[i].folder).c_str(), 1);
    }
}

TempFolder::~TempFolder() {
    AppFolder = previousAppFolder_;
    for (std::size_t i = 0; i < HomeVariables.size(); ++i) {
        if (previousHomes_[i]) {
            setenv(HomeVariables[i].name, previousHomes_[i]->c_str(), 1);
        } else {
            unsetenv(HomeVariables[i].name);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace nubiro::testing
