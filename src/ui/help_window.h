// The help page in the window's language: a plain text browser over the page kept in the
// program's resources (src/ui/help). Modeless, owned by the main window, deleted when closed; it
// follows no link and reaches no network.
#pragma once

#include <QDialog>

class QPushButton;
class QTextBrowser;

namespace nubiro {

class HelpWindow : public QDialog {
    Q_OBJECT

  public:
    explicit HelpWindow(QWidget* owner);

    // The page's resource path for the window's language.
    static QString PagePath();

    QTextBrowser* Page = nullptr;
    QPushButton* Close = nullptr;
};

}  // namespace nubiro
