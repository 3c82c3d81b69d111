// nubiro-flash: the drawing program's window.
#include <QApplication>

#include "files/app_folder.h"
#include "ui/form1.h"
#include "ui/program_icon.h"
#include "ui/qt_dialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setWindowIcon(nubiro::ProgramIcon());
    nubiro::QtDialogs dialogs;
    if (!nubiro::LocateAppFolder()) {
        dialogs.Message(nullptr,
                        QStringLiteral("作業ファイルを置くフォルダに書き込めません。\n%1")
                            .arg(QString::fromStdString(nubiro::AppFolder.string())),
                        nubiro::MessageIcon::Warning);
    }
    nubiro::Form1 form(dialogs);
    form.show();
    return app.exec();
}
