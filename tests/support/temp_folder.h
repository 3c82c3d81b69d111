// A fresh temporary folder that AppFolder points at for the length of one test, with a home of
// its own inside it: HOME and the per-user folders (XDG_CONFIG_HOME, XDG_DATA_HOME,
// XDG_CACHE_HOME) point into it, for this process and every program a test starts, so that no
// test reads or writes the user's own files.
#pragma once

#include <array>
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
    std::array<std::optional<std::string>, 4> previousHomes_;
};

}  // namespace nubiro::testing
