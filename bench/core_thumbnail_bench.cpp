// A file manager's thumbnail of a large freehand drawing (100,000 segments in strokes of 50 in
// 12 pens on the largest canvas): the whole nfla process, started as the thumbnailer entry
// starts it, `nfla png IN OUT --size N`, and waited for.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/edit_file.h"
#include "support/largest_document.h"

extern char** environ;

namespace nubiro {
namespace {

constexpr std::int32_t Pens = 12;

// nfla is built beside the benchmarks.
std::filesystem::path ToolPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "nfla";
}

// The exit status of the program run with arguments, or -1 when it could not be run.
int RunProgram(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void BM_Thumbnail(benchmark::State& state) {
    std::string folderName = (std::filesystem::temp_directory_path() / "thumbnail-XXXXXX").string();
    if (mkdtemp(folderName.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path folder = folderName;
    testing::FillFreehandDocument(static_cast<std::int32_t>(state.range(0)), Pens);
    std::string edit;
    if (!EncodeEditFile(edit).ok) state.SkipWithError("no edit file");
    std::ofstream(folder / "drawing.nfla", std::ios::binary) << edit;
    const std::vector<std::string> command = {ToolPath().string(),
                                              "png",
                                              (folder / "drawing.nfla").string(),
                                              (folder / "drawing.png").string(),
                                              "--size",
                                              std::to_string(state.range(1))};
    for (auto _ : state) {
        if (RunProgram(command) != 0) {
            state.SkipWithError("nfla png failed");
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Thumbnail)
    ->ArgNames({"segments", "size"})
    ->Args({100000, 256})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace nubiro
