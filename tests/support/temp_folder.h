// A fresh temporary folder that AppFolder points at for the length of one test.
#pragma once

#include <filesystem>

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
};

}  // namespace nubiro::testing
