// Main of the window benchmarks: an application on the offscreen platform, unless told
// otherwise, and AppFolder and the data folder in a temporary folder that is removed afterwards.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/app_folder.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::string folder = (std::filesystem::temp_directory_path() / "nubiro-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return 1;
    nubiro::AppFolder = folder;
    // The windows' recovery copies go there too.
    setenv("XDG_DATA_HOME", (std::filesystem::path(folder) / "data").c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
