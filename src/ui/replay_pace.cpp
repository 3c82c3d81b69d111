/*
 * Keeps the replay's seconds under one settings key, checked against ReplayPaces on reading, not
 * on storing.
 */
#include "ui/replay_pace.h"

#include <QString>
#include <algorithm>

#include "document/replay_order.h"
#include "ui/program_settings.h"

namespace nubiro {

namespace {

const QString ReplayPaceKey = QStringLiteral("replay/seconds");

}  // namespace

std::int32_t StoredReplayPace() {
    bool number = false;
    const int seconds = ProgramSettings().value(ReplayPaceKey).toInt(&number);
    const bool offered =
        std::find(ReplayPaces.begin(), ReplayPaces.end(), seconds) != ReplayPaces.end();
    // A stored 7 converts to a number but is not offered, so the default is returned.
    return number && offered ? seconds : DefaultReplaySeconds;
}

void StoreReplayPace(std::int32_t seconds) { ProgramSettings().setValue(ReplayPaceKey, seconds); }

}  // namespace nubiro
