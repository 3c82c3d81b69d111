// Writes the recovery copy on a thread of its own, so that compressing and writing never hold up
// the window. Only the newest request counts: one that comes while the thread is busy replaces
// any other still waiting, and a removal replaces a write.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "files/recovery_copy.h"

namespace nubiro {

class RecoveryWriter {
  public:
    // Told, on the writer's thread, how each write of the copy went; the write is carried out
    // once its report has returned.
    using WriteReport = std::function<void(const FileResult&)>;

    RecoveryWriter(std::filesystem::path copy, WriteReport report);
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;
    // Carries out what is still waiting, then stops the thread.
    ~RecoveryWriter();

    const std::filesystem::path& CopyPath() const { return copy_; }

    // The copy replaced, atomically, by the snapshot.
    void Write(RecoverySnapshot snapshot);
    // The copy removed.
    void Remove();
    // Returns once every request made so far is carried out.
    void Finish();

  private:
    struct Request {
        std::optional<RecoverySnapshot> snapshot;  // nothing: remove the copy
    };

    void Post(Request request);
    void Run();
    void CarryOut(const Request& request) const;

    std::filesystem::path copy_;
    WriteReport report_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Request> waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once everything it uses is there
};

}  // namespace nubiro
