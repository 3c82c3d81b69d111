// "再生(P)": the replay played over the canvas at the pace "再生の長さ" keeps. While it plays, the
// menus and the window's controls are disabled and the replay takes every key and click, so
// nothing can draw or change the document; when it ends, the canvas shows the drawing again.
#include <QMenuBar>
#include <QPushButton>

#include "document/replay_order.h"
#include "swf/replay_writer.h"
#include "ui/fla.h"
#include "ui/form1.h"
#include "ui/picture.h"
#include "ui/replay_pace.h"
#include "ui/replay_view.h"

namespace nubiro {

void Form1::ReplayCommand() {
    if (replay_ != nullptr || StrokeUnderWay()) return;
    const std::int32_t seconds = StoredReplayPace();
    std::vector<std::uint8_t> movie;
    BuildReplayMovie(movie, seconds, DefaultReplayRate);
    menuBar()->setEnabled(false);
    client_->setEnabled(false);
    replay_ = new ReplayView(std::move(movie), seconds * DefaultReplayRate, DefaultReplayRate, PicS,
                             Fla, this, displayThread_);
    connect(replay_, &ReplayView::Finished, this, [this] { EndReplay(); });
    replay_->setFocus();
}

void Form1::EndReplay() {
    client_->setEnabled(true);
    menuBar()->setEnabled(true);
    // Never onto the display, whose focus would start a stroke.
    Command1->setFocus();
    if (replay_ != nullptr) replay_->deleteLater();
    replay_ = nullptr;
}

}  // namespace nubiro
