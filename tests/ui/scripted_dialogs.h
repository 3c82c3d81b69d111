// Dialogs that answer from a script instead of the user, and remember what they were shown.
#pragma once

#include <gtest/gtest.h>

#include <QPrinter>
#include <deque>
#include <optional>
#include <vector>

#include "ui/dialogs.h"

namespace nubiro::testing {

class ScriptedDialogs : public Dialogs {
  public:
    struct FileDialog {
        bool save = false;
        FileDialogSettings settings;
    };

    // How the print dialog is answered: the PDF file the printer writes, and the layout.
    struct PrintAnswer {
        QString pdfFile;
        PrintLayout layout = PrintLayout::ActualSize;
    };

    // Answers, file names and print answers, used in order; running out is a test failure.
    std::deque<Answer> answers;
    std::deque<std::optional<QString>> fileNames;
    std::deque<std::optional<PrintAnswer>> prints;

    std::vector<QString> messages;
    std::vector<MessageIcon> messageIcons;
    std::vector<QString> questions;
    std::vector<AnswerCaptions> questionCaptions;  // empty for plain Yes, No and Cancel
    std::vector<FileDialog> fileDialogs;
    std::vector<QString> links;
    std::vector<QString> printedDocuments;  // the printer's document name at each print dialog

    void Message(QWidget*, const QString& text, MessageIcon icon) override {
        messages.push_back(text);
        messageIcons.push_back(icon);
    }

    Answer AskYesNoCancel(QWidget*, const QString& text) override { return NextAnswer(text, {}); }

    Answer AskWithCaptions(QWidget*, const QString& text, const AnswerCaptions& captions) override {
        return NextAnswer(text, captions);
    }

    std::optional<QString> OpenFileName(QWidget*, const FileDialogSettings& settings) override {
        return NextFileName(false, settings);
    }

    std::optional<QString> SaveFileName(QWidget*, const FileDialogSettings& settings) override {
        return NextFileName(true, settings);
    }

    std::optional<PrintLayout> Print(QWidget*, QPrinter& printer) override {
        printedDocuments.push_back(printer.docName());
        if (prints.empty()) {
            ADD_FAILURE() << "unexpected print dialog";
            return std::nullopt;
        }
        const std::optional<PrintAnswer> answer = prints.front();
        prints.pop_front();
        if (!answer) return std::nullopt;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer->pdfFile);
        return answer->layout;
    }

    void OpenLink(const QString& address) override { links.push_back(address); }

  private:
    Answer NextAnswer(const QString& text, const AnswerCaptions& captions) {
        questions.push_back(text);
        questionCaptions.push_back(captions);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return Answer::Cancel;
        }
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<QString> NextFileName(bool save, const FileDialogSettings& settings) {
        fileDialogs.push_back({save, settings});
        if (fileNames.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << settings.title.toStdString();
            return std::nullopt;
        }
        // The answer is taken apart rather than copied whole: copying an optional QString out
        // of the deque trips a false -Wmaybe-uninitialized in GCC 12.
        const bool cancelled = !fileNames.front().has_value();
        QString name = cancelled ? QString() : *fileNames.front();
        fileNames.pop_front();
        if (cancelled) return std::nullopt;
        return name;
    }
};

}  // namespace nubiro::testing
