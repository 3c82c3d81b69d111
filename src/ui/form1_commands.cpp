// The Edit and Help menus: Clear, the canvas size dialog and the about box.
#include "document/document.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/frm_about.h"

namespace nubiro {

// A blank document, without asking about unsaved changes.
void Form1::ClearCommand() { ResetDocument(*this); }

// The dialog sets the canvas size and sizes the frame; the movie follows at the new size.
void Form1::SizeCommand() {
    Form2 dialog(dialogs_, *this, this);
    if (dialog.exec() == QDialog::Accepted) RedrawMovie();
}

FrmAbout* Form1::About() const { return about_.data(); }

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
