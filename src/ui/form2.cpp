/*
 * Lays the size dialog out at fixed design positions and turns the two typed texts into a new
 * canvas size. CanvasWidth and CanvasHeight, declared outside the class, fill the fields at
 * construction and are written back only in Confirm, once both texts have passed its checks. A
 * refused entry therefore leaves the canvas size as it was, and the user can correct the text and
 * press OK again.
 */
#include "ui/form2.h"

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

// Limits characters, not the value: 1000 fits, but so do 12.5 and 1e9, so Confirm still has to
// test the range.
constexpr int MaxTypedCharacters = 4;

// The parent passed in owns the new field and deletes it, as with the labels and buttons below.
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
    button->setGeometry(place);
    return button;
}

// A decimal number, blanks around it allowed; nothing for an empty or non-numeric text.
std::optional<double> NumberIn(const QLineEdit* field) {
    bool ok = false;
    // The C locale reads a point as the decimal sign whatever the desktop's language is.
    const double value = QLocale::c().toDouble(field->text().trimmed(), &ok);
    if (!ok) return std::nullopt;
    return value;
}

// Below one pixel (a negative number, 0, or a fraction that rounds to 0) or not a number at all.
bool TooSmall(double value) { return !(value >= 0) || RoundHalfEven(value) == 0; }

}  // namespace

Form2::Form2(Dialogs& dialogs, DocumentWindow& window, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      window_(window) {
    setWindowTitle(tr("サイズ"));
    setWindowIcon(ProgramIcon());
    setFixedSize(Px(4095), Px(1485));
    Text1 = MakeField(QString::number(CanvasWidth), DesignRect(420, 375, 570, 255), this);
    Label1 = MakeLabel(QStringLiteral("×"), DesignRect(1005, 405, 255, 210), this);
    Text2 = MakeField(QString::number(CanvasHeight), DesignRect(1230, 375, 540, 240), this);
    Label2 = MakeLabel(tr("ピクセル"), DesignRect(1830, 390, 780, 225), this);
    Command1 = MakeButton(QStringLiteral("OK"), DesignRect(1455, 1020, 1215, 360), this);
    Command2 = MakeButton(tr("キャンセル"), DesignRect(2775, 1005, 1215, 375), this);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, Command2);
    // Enter is OK, or the button that has the focus; Esc, like the close box, is Cancel.
    Command1->setDefault(true);
    // With the old width focused and selected, the first key typed replaces it.
    Text1->setFocus();
    Text1->selectAll();
    connect(Command1, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog's own centre depends on its size, so this has to come after setFixedSize.
    move(screen()->availableGeometry().center() - rect().center());
}

// Too large is tested before too small; after a message the dialog stays open as typed.
void Form2::Confirm() {
    const std::optional<double> width = NumberIn(Text1);
    const std::optional<double> height = NumberIn(Text2);
    QString problem;
    if (!width) {
        problem = tr("幅は 1 から 1000 までの整数で入力してください。");
    } else if (!height) {
        problem = tr("高さは 1 から 1000 までの整数で入力してください。");
    } else if (*width > MaxCanvasSize || *height > MaxCanvasSize) {
        // Both numbers are known to be present from here on, so they can be dereferenced. A width
        // of 0 with a height of 9999 gets this message, not the one about the width.
        problem = tr("1000×1000以下にしてください");
    } else if (TooSmall(*width)) {
        problem = tr("幅は 1 から 1000 までの整数で入力してください。");
    } else if (TooSmall(*height)) {
        problem = tr("高さは 1 から 1000 までの整数で入力してください。");
    }
    if (!problem.isEmpty()) {
        dialogs_.Message(this, problem, MessageIcon::None);
        return;
    }
    // Fractions are accepted and rounded here: 12.6 becomes 13. Both sizes must be stored before
    // ApplyCanvasSize, which is handed none.
    CanvasWidth = RoundHalfEven(*width);
    CanvasHeight = RoundHalfEven(*height);
    window_.ApplyCanvasSize();
    accept();
}

}  // namespace nubiro
