#include "ui/form2.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <optional>

#include "document/rounding.h"
#include "ui/dialogs.h"
#include "ui/program_icon.h"
#include "ui/twips.h"
#include "ui/ui_fonts.h"

namespace nubiro {

namespace {

constexpr int MaxTypedCharacters = 4;

const QString TooLarge = QStringLiteral("1000×1000以下にしてください");
const QString Invalid = QStringLiteral("エラー");

QLineEdit* MakeField(const QString& text, QRect place, QWidget* parent) {
    auto* field = new QLineEdit(text, parent);
    field->setFont(UiFont(9));
    field->setMaxLength(MaxTypedCharacters);
    field->setGeometry(place);
    return field;
}

QLabel* MakeLabel(const QString& caption, QRect place, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setFont(UiFont(9));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(place);
    return label;
}

QPushButton* MakeButton(const QString& caption, QRect place, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setFont(UiFont(9));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(place);
    return button;
}

// A decimal number, blanks around it allowed; nothing for an empty or non-numeric text.
std::optional<double> NumberIn(const QLineEdit* field) {
    bool ok = false;
    const double value = QLocale::c().toDouble(field->text().trimmed(), &ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

Form2::Form2(Dialogs& dialogs, DocumentWindow& window, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      window_(window) {
    setWindowTitle(QStringLiteral("Form2"));
    setWindowIcon(ProgramIcon());
    setFixedSize(Px(4095), Px(1485));
    Text1 = MakeField(QStringLiteral("400"), DesignRect(420, 375, 570, 255), this);
    Label1 = MakeLabel(QStringLiteral("×"), DesignRect(1005, 405, 255, 210), this);
    Text2 = MakeField(QStringLiteral("300"), DesignRect(1230, 375, 540, 240), this);
    Label2 = MakeLabel(QStringLiteral("ピクセル"), DesignRect(1830, 390, 780, 225), this);
    Command1 = MakeButton(QStringLiteral("OK"), DesignRect(1455, 1020, 1215, 360), this);
    Command2 = MakeButton(QStringLiteral("キャンセル"), DesignRect(2775, 1005, 1215, 375), this);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, Command2);
    Text1->setFocus();
    connect(Command1, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    move(screen()->availableGeometry().center() - rect().center());
}

void Form2::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->ignore();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

// Too large is tested before negative; a text that is no number, and a size that rounds to 0,
// are refused like a negative one. After a message the dialog stays open as typed.
void Form2::Confirm() {
    const std::optional<double> width = NumberIn(Text1);
    const std::optional<double> height = NumberIn(Text2);
    if (!width || !height) {
        dialogs_.Message(this, Invalid, MessageIcon::None);
        return;
    }
    if (*width > MaxCanvasSize || *height > MaxCanvasSize) {
        dialogs_.Message(this, TooLarge, MessageIcon::None);
        return;
    }
    if (*width < 0 || *height < 0 || RoundHalfEven(*width) == 0 || RoundHalfEven(*height) == 0) {
        dialogs_.Message(this, Invalid, MessageIcon::None);
        return;
    }
    CanvasWidth = RoundHalfEven(*width);
    CanvasHeight = RoundHalfEven(*height);
    window_.ApplyCanvasSize();
    accept();
}

}  // namespace nubiro
