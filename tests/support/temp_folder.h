// A fresh temporary folder that AppFolder points at for the length of one test, with the
// per-user data folder (XDG_DATA_HOME) in its "data" folder, so that no test writes outside it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace nubiro::testing {

class TempFolder {
  public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::filesystem::path previousAppFolder_;
    std::optional<std::string> previousDataHome_;
};

}  // namespace nubiro::testing
