#include "ui/frm_about.h"
#include "ui/app_settings.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "document/document.h"
#include "ui/dialogs.h"
#include "ui/link_label.h"
#include "ui/program_icon.h"
#include "ui/twips.h"
#include "ui/ui_fonts.h"

namespace nubiro {

namespace {

// The design size, or more where the caption needs it: the faces that stand in for the design's
// are wider and taller, and the addresses are build settings of any length.
void Place(QLabel* label, QRect place) {
    place.setSize(place.size().expandedTo(label->sizeHint()));
    label->setGeometry(place);
}

// The design size, or more where what it holds would be cut off: its children whole, with a
// margin to their right and below.
void GrowToHold(QWidget* container, int margin) {
    const QRect held = container->childrenRect();
    const QSize needed(held.right() + 1 + margin, held.bottom() + 1 + margin);
    if (container->isWindow()) {
        container->setFixedSize(container->size().expandedTo(needed));
    } else {
        container->resize(container->size().expandedTo(needed));
    }
}

QLabel* MakeLabel(const QString& caption, QRect place, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setFont(FixedUiFont(9));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(label, place);
    return label;
}

LinkLabel* MakeLink(const QString& caption, std::function<void()> onClick, QRect place,
                    QWidget* parent) {
    auto* link = new LinkLabel(caption, std::move(onClick), parent);
    link->setFont(LinkFont(9));
    link->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    link->setCursor(Qt::WhatsThisCursor);
    link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(link, place);
    return link;
}

}  // namespace

FrmAbout::FrmAbout(Dialogs& dialogs, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(tr("ﾊﾞｰｼﾞｮﾝ情報"));
    setWindowIcon(ProgramIcon());
    setFixedSize(Px(3750), Px(3285));

    picIcon = new QLabel(this);
    picIcon->setPixmap(QPixmap::fromImage(ProgramIconImage()));
    picIcon->move(Px(120), Px(120));
    picIcon->adjustSize();
    lblTitle = MakeLabel(tr("ｱﾌﾟﾘｹｰｼｮﾝ ﾀｲﾄﾙ"), DesignRect(840, 120, 2685, 480), this);
    lblTitle->setStyleSheet(QStringLiteral("color: black;"));
    lblVersion = MakeLabel(tr("ﾊﾞｰｼﾞｮﾝ"), DesignRect(840, 600, 2805, 225), this);

    Frame1 = new QGroupBox(tr("連絡先"), this);
    Frame1->setFont(UiFont(9));
    Frame1->setGeometry(DesignRect(105, 885, 3495, 1650));
    Label3 =
        MakeLabel(QStringLiteral("NUBIRO Formula Series"), DesignRect(120, 360, 1815, 255), Frame1);
    Label6 = MakeLink(
        QString::fromUtf8(WebAddress), [this] { dialogs_.OpenLink(QString::fromUtf8(WebAddress)); },
        DesignRect(120, 540, 3255, 255), Frame1);
    Label4 = MakeLabel(tr("メール"), DesignRect(135, 1050, 615, 210), Frame1);
    Label2 = MakeLink(
        QString::fromUtf8(MailAddress),
        [this] { dialogs_.OpenLink(QStringLiteral("mailto:") + QString::fromUtf8(MailAddress)); },
        DesignRect(120, 1260, 1530, 225), Frame1);

    // Both the default and the cancel button: Enter and Esc close the box.
    cmdOK = new QPushButton(tr("閉じる"), this);
    cmdOK->setFont(UiFont(9));
    cmdOK->setGeometry(DesignRect(1185, 2775, 1380, 345));
    cmdOK->setDefault(true);
    cmdOK->setFocus();
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);
    GrowToHold(Frame1, Px(120));
    // The button stays below the frame however much the frame grew.
    cmdOK->move(cmdOK->x(), std::max(cmdOK->y(), Frame1->geometry().bottom() + 1 + Px(120)));

    Load();
    GrowToHold(this, Px(105));
    move(screen()->availableGeometry().center() - rect().center());
}

void FrmAbout::Load() {
    const QString title = AppTitleText();
    setWindowTitle(tr("%1のﾊﾞｰｼﾞｮﾝ情報").arg(title));
    lblVersion->setText(tr("ﾊﾞｰｼﾞｮﾝ %1").arg(QString::fromUtf8(AppVersion)));
    lblTitle->setText(title);
}

}  // namespace nubiro
