// frmAbout: the about box with the program's icon, title and version and the maker's links. It
// is modeless and owned by the main window, and deletes itself when closed.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace nubiro {

class Dialogs;
class LinkLabel;

class FrmAbout : public QDialog {
    Q_OBJECT

  public:
    FrmAbout(Dialogs& dialogs, QWidget* owner);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label3 = nullptr;
    LinkLabel* Label6 = nullptr;
    QLabel* Label4 = nullptr;
    LinkLabel* Label2 = nullptr;
    QPushButton* cmdOK = nullptr;

  private:
    void Load();

    Dialogs& dialogs_;
};

}  // namespace nubiro
