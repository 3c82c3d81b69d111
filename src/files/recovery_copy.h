// The recovery copy: the drawing kept aside while it has changes, so that a crash loses none of
// it. The copy is an edit file (it opens as one), whose gzip header's comment holds a note: when
// the copy was taken, the edit file the drawing belongs to, and which segments are erased (the
// work text has no place for them, and the drawing is to come back as it was shown).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_sink.h"
#include "files/file_result.h"
#include "files/work_text.h"

namespace nubiro {

struct RecoveryNote {
    std::int64_t time = 0;             // seconds since 1970, UTC
    std::string filePath;              // FilePath of the drawing; empty when never saved
    std::vector<std::int32_t> erased;  // erased segment numbers, ascending
};

// A drawing taken aside: on the window's thread, a copy of what its work text is written from,
// and the note; read back from a copy, its work text.
struct RecoverySnapshot {
    std::string workText;                     // read from a copy
    std::shared_ptr<const WorkCopy> drawing;  // taken: the text is written from it
    RecoveryNote note;
};

// The document as it stands, taken at time: only a copy of the tables, whose text the recovery
// writer's thread then writes, so that the window is not held up by it.
void TakeRecoveryDrawing(std::int64_t time, RecoverySnapshot& snapshot);

// The copy's bytes for a taken snapshot, handed to sink as they are made: neither the work text
// nor the copy is held whole.
FileResult WriteRecoveryCopy(const RecoverySnapshot& snapshot, const ByteSink& sink);

// The snapshot inside a copy's bytes. Refuses a damaged edit file or a missing or garbled note;
// the work text itself is checked only when it is restored.
FileResult DecodeRecoveryCopy(std::string_view bytes, RecoverySnapshot& snapshot);

// Sets the document from a snapshot: the work text read as Open reads it, then the erased marks.
// The document is unchanged when the text is refused. FilePath is not set here.
WorkReadResult RestoreRecoverySnapshot(const RecoverySnapshot& snapshot);

}  // namespace nubiro
