// What the window asks of the user and the desktop through modal dialogs, message boxes and
// links. The window talks only to this interface, so that tests can answer in the user's place.
#pragma once

#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace nubiro {

enum class Answer { Yes, No, Cancel };

enum class MessageIcon { None, Warning };

// The captions of the buttons that answer Yes, No and Cancel.
struct AnswerCaptions {
    QString yes;
    QString no;
    QString cancel;
};

// A file dialog's settings: its title, its one filter entry, the extension added to a name
// typed without one (empty for none), the folder it starts in (empty: the toolkit's choice) and
// the file name it starts with (empty for none).
struct FileDialogSettings {
    QString title;
    QString filter;
    QString defaultSuffix;
    QString folder = {};
    QString fileName = {};
};

// How a drawing lies on the printed page: at the canvas's size (96 pixels to the inch), or
// made as large as the page allows, kept in proportion.
enum class PrintLayout { ActualSize, FitToPage };

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // A message with an OK button, titled with the application title.
    virtual void Message(QWidget* owner, const QString& text, MessageIcon icon) = 0;

    // Yes, No and Cancel with the warning icon, Yes the default; titled with the application
    // title. Closing the box answers Cancel.
    virtual Answer AskYesNoCancel(QWidget* owner, const QString& text) = 0;

    // The same three answers on buttons that say what each does.
    virtual Answer AskWithCaptions(QWidget* owner, const QString& text,
                                   const AnswerCaptions& captions) = 0;

    // An existing file in an existing folder; nothing when cancelled.
    virtual std::optional<QString> OpenFileName(QWidget* owner,
                                                const FileDialogSettings& settings) = 0;

    // A new or existing file in an existing folder, asking before an existing one is replaced;
    // nothing when cancelled.
    virtual std::optional<QString> SaveFileName(QWidget* owner,
                                                const FileDialogSettings& settings) = 0;

    // The desktop's print dialog, which sets up printer and offers the choice of layout; nothing
    // when cancelled.
    virtual std::optional<PrintLayout> Print(QWidget* owner, QPrinter& printer) = 0;

    // Hands an address (a web page, or "mailto:" and an e-mail address) to the desktop.
    virtual void OpenLink(const QString& address) = 0;
};

}  // namespace nubiro
