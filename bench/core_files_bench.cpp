// Saving and opening the largest document the tables allow (100,000 segments, every owner cell
// set, 1001 styles; tests/support/largest_document.h), beside gzip -2, libdeflate-gzip -6 and
// zcat on the same files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "document/document.h"
#include "files/app_folder.h"
#include "files/compression.h"
#include "files/edit_file.h"
#include "files/file_bytes.h"
#include "files/work_file.h"
#include "support/largest_document.h"

namespace nubiro {
namespace {

// A temporary AppFolder holding the largest document's work text and edit file.
class LargestDocument {
  public:
    // The order matters: the folder is made, AppFolder is pointed at it, the tables are filled,
    // and then the edit file is saved at a path built from AppFolder. A failure aborts the
    // process, since the benchmarks below would have no files to measure.
    LargestDocument() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nubiro-bench-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so afterwards pattern holds the name of the
        // folder really made.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        AppFolder = pattern;
        testing::FillLargestDocument();
        if (!SaveEditFile(EditFile()).ok) std::abort();
    }
    // The destructor deletes the folder, so a copy going out of scope would take the files away
    // from the benchmarks still to run.
    LargestDocument(const LargestDocument&) = delete;
    LargestDocument& operator=(const LargestDocument&) = delete;
    ~LargestDocument() {
        // With an error_code remove_all reports a failed removal there instead of throwing, which
        // in a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(AppFolder, ignored);
    }

    static std::filesystem::path EditFile() { return AppFolder / "largest.nfla"; }

    // The first call builds the document and later calls find it built, so the benchmarks share
    // one folder, which is removed when the process exits.
    static void SetUp() { static const LargestDocument document; }
};

void Report(benchmark::State& state) {
    // Sizes are in decimal megabytes: 2,500,000 bytes show as 2.5. file_size throws if the file is
    // missing.
    state.counters["work_MB"] = std::filesystem::file_size(WorkFilePath()) / 1e6;
    state.counters["edit_MB"] = std::filesystem::file_size(LargestDocument::EditFile()) / 1e6;
}

void SaveLargest(benchmark::State& state) {
    LargestDocument::SetUp();
    // SetUp fills the tables on its first call alone, and the tables are global, so they are
    // filled again here in case an earlier benchmark changed them.
    testing::FillLargestDocument();
    for (auto _ : state) {
        if (!SaveEditFile(LargestDocument::EditFile()).ok) state.SkipWithError("save failed");
    }
    Report(state);
}
// Real time also counts the time spent waiting for the disk, which CPU time would leave out.
BENCHMARK(SaveLargest)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void OpenLargest(benchmark::State& state) {
    LargestDocument::SetUp();
    for (auto _ : state) {
        if (!OpenEditFile(LargestDocument::EditFile()).ok()) state.SkipWithError("open failed");
    }
    Report(state);
}
BENCHMARK(OpenLargest)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The same work text through the system's gzip at level 2, without writing its result.
void GzipTwoLargest(benchmark::State& state) {
    LargestDocument::SetUp();
    // The quotes keep the path one word for the shell, and -c sends the result to standard output,
    // leaving the work file as it is.
    const std::string command = "gzip -2 -c '" + WorkFilePath().string() + "' > /dev/null";
    for (auto _ : state) {
        // The time includes starting a shell and the tool. A tool that is not installed also gives
        // a nonzero status and is reported as an error.
        if (std::system(command.c_str()) != 0) state.SkipWithError("gzip failed");
    }
    Report(state);
}
// The compression runs in a child process, whose work this process's own CPU time does not show,
// so real time is what counts.
BENCHMARK(GzipTwoLargest)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The yardsticks saving and opening are held to: libdeflate's own tool at its default level,
// and zcat, each on the same files, without writing their result.
void Yardstick(benchmark::State& state, const std::string& command) {
    LargestDocument::SetUp();
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("the command failed");
    }
    Report(state);
}
void LibdeflateGzipSixLargest(benchmark::State& state) {
    Yardstick(state, "libdeflate-gzip -6 -c '" + WorkFilePath().string() + "' > /dev/null");
}
BENCHMARK(LibdeflateGzipSixLargest)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
void ZcatLargest(benchmark::State& state) {
    Yardstick(state, "zcat '" + LargestDocument::EditFile().string() + "' > /dev/null");
}
BENCHMARK(ZcatLargest)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The parts, to tell where the time goes.
void WriteWorkTextLargest(benchmark::State& state) {
    LargestDocument::SetUp();
    testing::FillLargestDocument();
    // Declared outside the loop, so that later rounds can reuse the storage the first one
    // allocated.
    std::string text;
    for (auto _ : state) {
        WriteWorkText(text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(WriteWorkTextLargest)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadWorkTextLargest(benchmark::State& state) {
    LargestDocument::SetUp();
    std::string text;
    // The file is read once, before the loop, so that the rounds time the reading of the text and
    // not the disk.
    ReadFileBytes(WorkFilePath(), MaxWorkTextBytes, text);
    for (auto _ : state) {
        if (!ReadWorkText(text).ok) state.SkipWithError("refused");
    }
}
BENCHMARK(ReadWorkTextLargest)->Unit(benchmark::kMillisecond)->UseRealTime();

// Makes the edit file's bytes in memory; set beside SaveLargest, it shows how much of a save goes
// to other work, such as writing files.
void EncodeEditFileLargest(benchmark::State& state) {
    LargestDocument::SetUp();
    testing::FillLargestDocument();
    std::string compressed;
    for (auto _ : state) EncodeEditFile(compressed);
}
BENCHMARK(EncodeEditFileLargest)->Unit(benchmark::kMillisecond)->UseRealTime();

void GzipDecodeLargest(benchmark::State& state) {
    LargestDocument::SetUp();
    std::string compressed;
    ReadFileBytes(LargestDocument::EditFile(), MaxWorkTextBytes, compressed);
    std::string text;
    // Only unpacks, as ReadWorkTextLargest only reads text already unpacked; the two together tell
    // which half of opening is slow.
    for (auto _ : state) GzipDecode(compressed, MaxWorkTextBytes, text);
}
BENCHMARK(GzipDecodeLargest)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace nubiro
