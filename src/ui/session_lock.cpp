#include "ui/session_lock.h"

#include <QString>

namespace nubiro {

std::unique_ptr<QLockFile> TakeSessionLock(const std::filesystem::path& path) {
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(path.string()));
    // Held for a whole session: only a holder that no longer runs makes a lock stale, never age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

}  // namespace nubiro
