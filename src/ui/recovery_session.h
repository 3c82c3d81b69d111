// The window's side of crash recovery: the recovery copy of this session's drawing, taken about
// half a second after a change, and the copies that sessions no longer running left behind.
// Each session's copy is RecoveryFolder()/ID.nfla, held by the lock ID.lock while the session
// runs, so that a window still running is never taken for one that crashed.
#pragma once

#include <QLockFile>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "files/recovery_writer.h"

namespace nubiro {

// The data folder's "recovery" folder.
std::filesystem::path RecoveryFolder();

// A copy left by a session that has ended without removing it, and its lock, held now so that
// no other window takes up the same copy meanwhile.
struct LeftoverCopy {
    std::filesystem::path copy;
    std::unique_ptr<QLockFile> lock;
};

class RecoverySession {
  public:
    // Told, on the window's thread, how each copy went: a write's result, or after a change
    // why no copy can be kept at all.
    using CopyReport = std::function<void(const FileResult&)>;

    // Without a data folder to write in, the session keeps no copy, and says so at each change.
    explicit RecoverySession(CopyReport report);
    RecoverySession(const RecoverySession&) = delete;
    RecoverySession& operator=(const RecoverySession&) = delete;
    // A clean end: the copy goes, then the lock.
    ~RecoverySession();

    // The document changed: a copy follows shortly, and at most one per interval however many
    // changes come meanwhile.
    void Changed();
    // The document is saved: the copy goes until the next change.
    void Saved();

    // Copies of sessions that no longer run, the newest first.
    std::vector<LeftoverCopy> Leftovers() const;

  private:
    void TakeCopy();
    void PassOnReport();

    CopyReport report_;
    FileResult unavailable_;  // why there is no writer
    QTimer timer_;
    // The newest write's result, from the writer's thread, until the window's thread takes it.
    std::mutex reportMutex_;
    std::optional<FileResult> reportPending_;
    QTimer reportTimer_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<RecoveryWriter> writer_;
};

}  // namespace nubiro
