// Form2: the canvas size dialog. It opens with the canvas's size; the user types a width and a
// height in pixels; OK (or Enter) checks them, sets the canvas size and sizes the main window's
// frame to it.
#pragma once

#include <QDialog>

#include "document/document.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace nubiro {

class Dialogs;

class Form2 : public QDialog {
    Q_OBJECT

  public:
    Form2(Dialogs& dialogs, DocumentWindow& window, QWidget* owner);

    QLineEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

  private:
    void Confirm();

    Dialogs& dialogs_;
    DocumentWindow& window_;
};

}  // namespace nubiro
