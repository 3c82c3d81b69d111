// The PDF of a large freehand drawing: 100,000 segments in strokes of 50 in 12 pens on the
// largest canvas, made in memory as "PDF形式で出力" and nfla pdf make it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "files/pdf_writer.h"
#include "support/largest_document.h"

namespace nubiro {
namespace {

constexpr std::int32_t Pens = 12;

void BM_Pdf(benchmark::State& state) {
    testing::FillFreehandDocument(static_cast<std::int32_t>(state.range(0)), Pens);
    std::string pdf;
    for (auto _ : state) {
        pdf.clear();
        if (!WritePdf(AppendingTo(pdf), "drawing.nfla").ok) state.SkipWithError("no PDF made");
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["bytes"] = static_cast<double>(pdf.size());
}
BENCHMARK(BM_Pdf)->ArgName("segments")->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nubiro
