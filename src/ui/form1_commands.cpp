// The Edit and Help menus: Clear, the canvas size dialog, the help page and the about box.
#include "document/document.h"
#include "document/history.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/frm_about.h"
#include "ui/help_window.h"

namespace nubiro {

// A blank document, without asking about unsaved changes: it can be undone.
void Form1::ClearCommand() {
    RunAsStep(StepKind::Clear, [this] { ResetDocument(*this); });
    recovery_.Changed();
}

// The dialog sets the canvas size and sizes the frame; the movie follows at the new size.
void Form1::SizeCommand() {
    RunAsStep(StepKind::Size, [this] {
        Form2 dialog(dialogs_, *this, this);
        if (dialog.exec() == QDialog::Accepted) RebuildMovie();
    });
}

// One page at a time, as the about box.
void Form1::UsageCommand() {
    if (!help_) {
        help_ = new HelpWindow(this);
        help_->show();
    }
    help_->raise();
    help_->activateWindow();
}

// One box at a time: choosing the item again brings the open one to the front.
void Form1::VersionCommand() {
    if (!about_) {
        about_ = new FrmAbout(dialogs_, this);
        about_->show();
    }
    about_->raise();
    about_->activateWindow();
}

}  // namespace nubiro
