// The work texts the benchmarks stress the program with, as files for the command-line figures
// (nfla pack and info beside libdeflate-gzip and zcat): make_stress_docs FOLDER writes there
// largest.work, the largest document the tables allow, and widest_pens.work, the one that costs
// the renderer most (tests/support/largest_document.h).
#include <cstdio>
#include <filesystem>
#include <string>

#include "document/document.h"
#include "files/atomic_file.h"
#include "files/file_bytes.h"
#include "files/work_text.h"
#include "support/largest_document.h"

namespace {

bool Write(const std::filesystem::path& path, void (*fill)()) {
    nubiro::ZeroDocumentState();
    fill();
    std::string text;
    nubiro::WriteWorkText(text);
    if (nubiro::ReplaceFile(path, nubiro::AsBytes(text), nubiro::FlushPolicy::LeaveToSystem).ok) {
        std::printf("%s: %zu bytes\n", path.c_str(), text.size());
        return true;
    }
    std::fprintf(stderr, "make_stress_docs: %s: cannot be written\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_stress_docs FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const bool written =
        Write(folder / "largest.work", nubiro::testing::FillLargestDocument) &&
        Write(folder / "widest_pens.work", nubiro::testing::FillWidestPensDocument);
    return written ? 0 : 1;
}
