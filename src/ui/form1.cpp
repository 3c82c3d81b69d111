// Form1's controls, menus and tab order, and the start-up that fills and resets them.
#include "ui/form1.h"
#include "ui/app_settings.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "document/session.h"
#include "ui/canvas_cursors.h"
#include "ui/canvas_input.h"
#include "ui/dialogs.h"
#include "ui/fla.h"
#include "ui/line_shape.h"
#include "ui/menu_shortcuts.h"
#include "ui/picture.h"
#include "ui/program_icon.h"
#include "ui/replay_pace.h"
#include "ui/replay_view.h"
#include "ui/twips.h"
#include "ui/ui_fonts.h"

namespace nubiro {

namespace {

constexpr QSize InitialClientSize(600, 460);
constexpr std::int32_t ViewportGrey = 224 + 256 * 224 + 65536 * 224;

std::int32_t RgbOf(const QColor& color) {
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

// The system's window colour: the background of pictures that show a document.
std::int32_t WindowColor() { return RgbOf(QPalette().color(QPalette::Base)); }

// The design size, or more where the caption needs it: the faces that stand in for the
// design's are taller, and at 12 points "B" lost its lower part and read as "R".
QLabel* MakeLabel(const QString& caption, const QFont& font, QRect place, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place.setSize(place.size().expandedTo(label->sizeHint()));
    label->setGeometry(place);
    return label;
}

// The keys a text field keeps for itself while it has the focus.
constexpr std::array<QKeySequence::StandardKey, 5> TextEditingKeys = {
    QKeySequence::SelectAll, QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste,
    QKeySequence::Undo};

// Only what the list can hold can be typed: a keystroke that would make anything else is refused.
void AcceptOnly(QComboBox* list, const QString& pattern) {
    list->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(pattern), list));
}

QComboBox* MakeList(const QStringList& items, bool typingAllowed, QRect place, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setFont(UiFont(9));
    list->setEditable(typingAllowed);
    if (typingAllowed) {
        list->setInsertPolicy(QComboBox::NoInsert);
        // A file dropped on a list is the window's to open, not text to insert.
        list->lineEdit()->setAcceptDrops(false);
    }
    list->addItems(items);
    list->setGeometry(place);
    // The design widths leave room for three digits only beside a narrow drop-down button.
    list->setStyleSheet(
        QStringLiteral("QComboBox { padding-left: 0px; } QComboBox::drop-down { width: 12px; }"));
    return list;
}

QStringList WidthItems() {
    QStringList items;
    for (int width = 1; width <= 12; ++width) {
        items << (width < 10 ? QStringLiteral("%1 ").arg(width) : QString::number(width));
    }
    return items;
}

QStringList RoughnessItems() {
    QStringList items;
    for (int roughness = 0; roughness <= 9; ++roughness)
        items << QStringLiteral("%1 ").arg(roughness);
    return items;
}

QScrollBar* MakeScrollBar(Qt::Orientation orientation, QRect place, QWidget* parent) {
    auto* bar = new QScrollBar(orientation, parent);
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setRange(0, 1000);
    bar->setPageStep(100);
    bar->setSingleStep(1);
    bar->setValue(500);
    bar->setGeometry(place);
    return bar;
}

}  // namespace

Form1::Form1(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      recovery_([this](const FileResult& result) { RecoveryCopyReported(result); }),
      history_(
          [this](DocumentStep& step, StepDirection direction) { ApplyStep(step, direction); }) {
    setWindowIcon(ProgramIcon());
    setFont(UiFont(9, Weight::Bold));
    setAcceptDrops(true);  // an edit file from a file manager
    // The window has no dock areas whose edges the pointer could hover over: without this every
    // move over the canvas would come to the window a second time, as a hover move.
    setAttribute(Qt::WA_Hover, false);
    client_ = new QWidget(this);
    setCentralWidget(client_);
    BuildPenSettings(client_);
    BuildTools(client_);
    BuildSteadiness(client_);
    BuildCanvas(client_);
    NameForAssistiveTools();
    KeepPenSettingsInView();
    BuildMenus();
    BuildKeys();
    SetTabOrder();
    Connect();
    resize(InitialClientSize.width(), InitialClientSize.height() + menuBar()->sizeHint().height());
    move(screen()->availableGeometry().center() - rect().center());
    Command1->setFocus();
    // The menu's shortcuts win over the keys of whatever control has the focus.
    qApp->installEventFilter(this);

    // Load: the colour lists, then a blank document.
    FillColorLists();
    ResetDocument(*this);
    KeepPenChoices();
}

void Form1::BuildPenSettings(QWidget* client) {
    Label2 = MakeLabel(tr("太さ"), UiFont(9, Weight::Bold), DesignRect(45, 60, 360, 210), client);
    Combo1 = MakeList(WidthItems(), false, DesignRect(495, 0, 615, 300), client);
    Label3 = MakeLabel(tr("荒さ"), UiFont(9, Weight::Bold), DesignRect(60, 360, 360, 225), client);
    Combo3 = MakeList(RoughnessItems(), true, DesignRect(495, 315, 615, 300), client);
    Combo3->setEditText(QStringLiteral("Combo3"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Combo3->setObjectName(QStringLiteral("Combo3"));

    ColorView = new Picture(Picture::Border::Sunken, Picture::Drawing::NotKept, client);
    ColorView->setGeometry(DesignRect(1200, 0, 270, 270));
    Color = new Picture(Picture::Border::Sunken, Picture::Drawing::Kept, client);
    Color->setGeometry(DesignRect(1515, 0, 4785, 270));
    ColorView->setObjectName(QStringLiteral("ColorView"));
    Color->setObjectName(QStringLiteral("Color"));

    constexpr std::array<int, 3> labelLefts = {6405, 7320, 8175};
    constexpr std::array<int, 3> listLefts = {6600, 7515, 8370};
    const std::array<QString, 3> channels = {QStringLiteral("R"), QStringLiteral("G"),
                                             QStringLiteral("B")};
    for (std::size_t i = 0; i < 3; ++i) {
        Label1[i] = MakeLabel(channels[i], UiFont(12, Weight::Bold),
                              DesignRect(labelLefts[i], 0, 180, 240), client);
        Combo2[i] = MakeList({}, true, DesignRect(listLefts[i], 0, 600, 300), client);
        Combo2[i]->setEditText(QStringLiteral("Combo2"));
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Combo2[i]->setObjectName(QStringLiteral("Combo2_%1").arg(i));
        AcceptOnly(Combo2[i], QStringLiteral("25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9]"));
    }
    // An entry's own text ends in a blank.
    AcceptOnly(Combo3, QStringLiteral("[0-9] ?"));
}

// Below the tools: the stabiliser's level and whether a tablet's pressure sets the width.
void Form1::BuildSteadiness(QWidget* client) {
    steadinessLabel_ = MakeLabel(tr("手ぶれ補正"), UiFont(9, Weight::Bold),
                                 DesignRect(75, 1860, 1035, 225), client);
    QStringList levels;
    for (int level = 0; level <= 9; ++level) levels << QString::number(level);
    steadinessList_ = MakeList(levels, false, DesignRect(75, 2100, 615, 300), client);
    pressureBox_ = new QCheckBox(tr("筆圧"), client);
    pressureBox_->setFont(UiFont(9));
    QRect place = DesignRect(75, 2490, 1035, 240);
    place.setSize(place.size().expandedTo(pressureBox_->sizeHint()));
    pressureBox_->setGeometry(place);
    pressureBox_->setChecked(true);
}

void Form1::BuildTools(QWidget* client) {
    Frame2 = new QGroupBox(client);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(DesignRect(75, 600, 1035, 1170));
    const std::array<QString, 3> captions = {tr("自由線"), tr("直線"), tr("削除")};
    const std::array<QRect, 3> places = {DesignRect(75, 180, 840, 240),
                                         DesignRect(75, 480, 720, 180),
                                         DesignRect(75, 765, 840, 180)};
    for (std::size_t i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(captions[i], Frame2);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setFont(UiFont(9));
        // As wide as the caption needs, inside the frame: "自由線" needs a little more than the
        // design gives it.
        QRect place = places[i];
        place.setWidth(std::max(place.width(), Option1[i]->sizeHint().width()));
        Option1[i]->setGeometry(place);
    }
    Option1[0]->setChecked(true);
}

void Form1::ShowToolCursor() {
    PicB->setCursor(CurrentTool() == Tool::Eraser ? EraserCursor(Zoom(), devicePixelRatioF())
                                                  : PenCursor());
}

void Form1::BuildCanvas(QWidget* client) {
    PicS = new Picture(Picture::Border::None, Picture::Drawing::NotKept, client);
    PicS->setGeometry(DesignRect(1200, 600, 7500, 6000));
    PicS->SetBackColor(ViewportGrey);
    PicB = new Picture(Picture::Border::None, Picture::Drawing::NotKept, PicS);
    PicB->setGeometry(DesignRect(750, 750, 6000, 4500));
    PicB->SetBackColor(WindowColor());
    Fla = new nubiro::Fla(displayThread_, PicB);
    Fla->setGeometry(DesignRect(0, 0, 6000, 4500));
    // The overlay and the display take no pointer input: the frame under them does.
    PicM = new Picture(Picture::Border::None, Picture::Drawing::Overlay, PicB);
    PicM->setGeometry(DesignRect(0, 15000, 6000, 4500));
    PicM->SetBackColor(WindowColor());
    PicM->setAttribute(Qt::WA_TransparentForMouseEvents);
    PicM->raise();
    Line1 = new LineShape(PicM);
    Line1->hide();
    PicS->setObjectName(QStringLiteral("PicS"));
    PicB->setObjectName(QStringLiteral("PicB"));
    Fla->setObjectName(QStringLiteral("Fla"));
    PicM->setObjectName(QStringLiteral("PicM"));
    Line1->setObjectName(QStringLiteral("Line1"));
    PicB->setCursor(PenCursor());

    HScroll1 = MakeScrollBar(Qt::Horizontal, DesignRect(1200, 6600, 7500, 255), client);
    VScroll1 = MakeScrollBar(Qt::Vertical, DesignRect(8700, 600, 255, 6000), client);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    VScroll1->setObjectName(QStringLiteral("VScroll1"));

    Command1 = new QPushButton(QStringLiteral("Command1"), client);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(UiFont(9));
    Command1->setGeometry(DesignRect(1440, -15000, 1215, 495));
    client->installEventFilter(this);
}

// Lists are named by their labels, not by the value they show; the pictures that take the pointer
// say what they are for. The off-screen button only holds the focus between strokes.
void Form1::NameForAssistiveTools() {
    // Assistive tools on Linux name a list by the label it is the buddy of, whatever its own name.
    const std::array<std::pair<QLabel*, QComboBox*>, 6> labelled = {
        {{Label2, Combo1},
         {Label3, Combo3},
         {Label1[0], Combo2[0]},
         {Label1[1], Combo2[1]},
         {Label1[2], Combo2[2]},
         {steadinessLabel_, steadinessList_}}};
    for (const auto& [label, list] : labelled) {
        label->setBuddy(list);
        list->setAccessibleName(label->text());
    }
    for (std::size_t i = 0; i < Combo2.size(); ++i) {
        Combo2[i]->setAccessibleDescription(tr("選んだ色見本の成分（0〜255）"));
    }
    ColorView->setAccessibleName(tr("ペンの色"));
    Color->setAccessibleName(tr("色見本"));
    Color->setAccessibleDescription(
        tr("21 色の色見本。クリックした色がペンの色になり、R、G、B で変えられます。"));
    PicB->setAccessibleName(tr("キャンバス"));
    PicB->setAccessibleDescription(
        tr("描画。押したまま動かすと、選んだ道具で線を描くか消します。"));
    Fla->setAccessibleName(tr("描画の表示"));
    Command1->setAccessibleName(tr("描画の待機"));
    Command1->setAccessibleDescription(
        tr("線を描き終えるとフォーカスがここに戻ります。Tab で次の操作に移ります。"));
}

// The window cannot be made so small that the pen settings and the tools leave it.
void Form1::KeepPenSettingsInView() {
    QRect held = Frame2->geometry();
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             Label2, Combo1, Label3, Combo3, ColorView, Color, Label1[2], Combo2[2],
             steadinessLabel_, steadinessList_, pressureBox_}) {
        held |= control->geometry();
    }
    // The design's own window leaves two pixels right of the blue list: no more is asked.
    client_->setMinimumSize(held.right() + 1, held.bottom() + 1);
}

void Form1::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setFont(UiFont(9));
    auto item = [](QMenu* menu, const QString& caption, const QKeySequence& shortcut = {}) {
        QAction* action = menu->addAction(caption);
        action->setShortcut(shortcut);
        return action;
    };
    mFile = bar->addMenu(tr("ファイル(&F)"));
    mNew = item(mFile, tr("新規(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N));
    mOpen = item(mFile, tr("開く(&O)"), QKeySequence(Qt::CTRL | Qt::Key_O));
    mRecent = mFile->addMenu(tr("最近使ったファイル(&R)"));
    mRecent->setToolTipsVisible(true);
    mSave = item(mFile, tr("名前を付けて保存(&A)"), QKeySequence(Qt::CTRL | Qt::Key_A));
    mSave->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    mSave2 = item(mFile, tr("上書き保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S));
    mS1 = mFile->addSeparator();
    mFlash = item(mFile, tr("フラッシュ形式で出力"));
    mSvg = item(mFile, tr("SVG形式で出力"));
    mPng = item(mFile, tr("PNG形式で出力"));
    mReplayFlash = item(mFile, tr("再生を出力(フラッシュ)"));
    mReplaySvg = item(mFile, tr("再生を出力(SVG)"));
    mReplayWebp = item(mFile, tr("再生を出力(WebP)"));
    mReplayGif = item(mFile, tr("再生を出力(GIF)"));
    mS2 = mFile->addSeparator();
    mPdf = item(mFile, tr("PDF形式で出力"));
    mPrint = item(mFile, tr("印刷(&P)"), QKeySequence(Qt::CTRL | Qt::Key_P));
    mS6 = mFile->addSeparator();
    mEnd = item(mFile, tr("終了(&X)"), QKeySequence(Qt::CTRL | Qt::Key_X));
    mEnd->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)});
    mOption = bar->addMenu(tr("編集(&O)"));
    mClear = item(mOption, tr("クリア"));
    mSize = item(mOption, tr("サイズ"));
    mS3 = mOption->addSeparator();
    mUndo = history_.MakeUndoAction(mOption);
    mUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mRedo = history_.MakeRedoAction(mOption);
    mRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    mOption->addActions({mUndo, mRedo});
    mS4 = mOption->addSeparator();
    mCopy = item(mOption, tr("コピー(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C));
    BuildViewMenu();
    mView->addSeparator();
    mReplay = item(mView, tr("再生(&P)"));
    BuildReplayPaceMenu();
    mHelp = bar->addMenu(tr("ヘルプ(&H)"));
    mUsage = item(mHelp, tr("使い方(&M)"), QKeySequence(Qt::Key_F1));
    mVarsion = item(mHelp, tr("バージョン(&A)"));
    for (QMenu* menu : {mFile, mRecent, mOption, mView, mHelp}) menu->setFont(UiFont(9));
    NameMenus();
    FillRecentMenu();
}

// Each menu and item carries its own name as its object name.
void Form1::NameMenus() {
    const auto named =
        std::to_array<std::pair<QObject*, const char*>>({{mFile, "mFile"},
                                                         {mNew, "mNew"},
                                                         {mOpen, "mOpen"},
                                                         {mRecent, "mRecent"},
                                                         {mSave, "mSave"},
                                                         {mSave2, "mSave2"},
                                                         {mS1, "mS1"},
                                                         {mFlash, "mFlash"},
                                                         {mSvg, "mSvg"},
                                                         {mPng, "mPng"},
                                                         {mReplayFlash, "mReplayFlash"},
                                                         {mReplaySvg, "mReplaySvg"},
                                                         {mReplayWebp, "mReplayWebp"},
                                                         {mReplayGif, "mReplayGif"},
                                                         {mS2, "mS2"},
                                                         {mPdf, "mPdf"},
                                                         {mPrint, "mPrint"},
                                                         {mS6, "mS6"},
                                                         {mEnd, "mEnd"},
                                                         {mOption, "mOption"},
                                                         {mClear, "mClear"},
                                                         {mSize, "mSize"},
                                                         {mS3, "mS3"},
                                                         {mUndo, "mUndo"},
                                                         {mRedo, "mRedo"},
                                                         {mS4, "mS4"},
                                                         {mCopy, "mCopy"},
                                                         {mView, "mView"},
                                                         {mZoomIn, "mZoomIn"},
                                                         {mZoomOut, "mZoomOut"},
                                                         {mActualSize, "mActualSize"},
                                                         {mS5, "mS5"},
                                                         {mReplay, "mReplay"},
                                                         {mReplayPace, "mReplayPace"},
                                                         {mHelp, "mHelp"},
                                                         {mUsage, "mUsage"},
                                                         {mVarsion, "mVarsion"}});
    for (const auto& [object, name] : named) object->setObjectName(QLatin1String(name));
    for (std::size_t i = 0; i < mZoomLevels.size(); ++i) {
        mZoomLevels[i]->setObjectName(QStringLiteral("mZoomLevels_%1").arg(i));
    }
    for (std::size_t i = 0; i < mReplayPaces.size(); ++i) {
        mReplayPaces[i]->setObjectName(QStringLiteral("mReplayPaces_%1").arg(i));
    }
}

// "再生の長さ": the window's replay's pace, one item checked, kept in the settings when picked.
void Form1::BuildReplayPaceMenu() {
    mReplayPace = mView->addMenu(tr("再生の長さ"));
    auto* paces = new QActionGroup(mReplayPace);
    const std::int32_t stored = StoredReplayPace();
    for (std::size_t i = 0; i < ReplayPaces.size(); ++i) {
        const std::int32_t seconds = ReplayPaces[i];
        mReplayPaces[i] = paces->addAction(tr("%1秒").arg(seconds));
        mReplayPaces[i]->setCheckable(true);
        mReplayPaces[i]->setChecked(seconds == stored);
        connect(mReplayPaces[i], &QAction::triggered, this,
                [seconds] { StoreReplayPace(seconds); });
    }
    mReplayPace->addActions(paces->actions());
}

void Form1::BuildViewMenu() {
    mView = menuBar()->addMenu(tr("表示(&V)"));
    mZoomIn = mView->addAction(tr("拡大(&I)"));
    // "+" takes Shift on most keyboards, and then comes with it.
    mZoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus),
                           QKeySequence(Qt::CTRL | Qt::Key_Equal),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)});
    mZoomOut = mView->addAction(tr("縮小(&O)"));
    mZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    mActualSize = mView->addAction(tr("等倍(&A)"));
    mActualSize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    mS5 = mView->addSeparator();
    auto* levels = new QActionGroup(mView);
    for (std::size_t i = 0; i < ZoomLevels.size(); ++i) {
        mZoomLevels[i] = levels->addAction(QStringLiteral("%1%").arg(ZoomLevels[i]));
        mZoomLevels[i]->setCheckable(true);
        mZoomLevels[i]->setChecked(ZoomLevels[i] == 100);
    }
    mView->addActions(levels->actions());
}

// Controls that cannot take the focus (labels, frames, pictures) keep their place in the order
// but are passed over.
void Form1::SetTabOrder() {
    const std::array<QWidget*, 14> order = {
        Command1,   VScroll1,  HScroll1,  Option1[0], Fla,    Option1[2],      Combo1,
        Option1[1], Combo2[0], Combo2[1], Combo2[2],  Combo3, steadinessList_, pressureBox_,
    };
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void Form1::Connect() {
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { ScrollHorizontally(v); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { ScrollVertically(v); });
    ConnectCanvasInput();
    connect(Fla, &Fla::Shown, this,
            [this](std::uint64_t version, const FileResult& written, const FileResult& drawn) {
                DisplayShown(version, written, drawn);
            });
    connect(Color, &Picture::MouseDown, this, [this](double x, double y) { StripPressed(x, y); });
    for (QComboBox* list : Combo2) {
        connect(list, &QComboBox::currentIndexChanged, this, [this] { ColorListClicked(); });
        list->installEventFilter(this);
    }
    for (QRadioButton* tool : Option1) {
        connect(tool, &QRadioButton::toggled, this, [this] { ShowToolCursor(); });
    }
    connect(mNew, &QAction::triggered, this, [this] { NewCommand(); });
    connect(mOpen, &QAction::triggered, this, [this] { OpenCommand(); });
    // Another window may have changed the list meanwhile.
    connect(mRecent, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    connect(mSave, &QAction::triggered, this, [this] { SaveAsCommand(); });
    connect(mSave2, &QAction::triggered, this, [this] { SaveCommand(); });
    connect(mFlash, &QAction::triggered, this, [this] { ExportCommand(); });
    connect(mSvg, &QAction::triggered, this, [this] { SvgExportCommand(); });
    connect(mPng, &QAction::triggered, this, [this] { PngExportCommand(); });
    connect(mPdf, &QAction::triggered, this, [this] { PdfExportCommand(); });
    connect(mPrint, &QAction::triggered, this, [this] { PrintCommand(); });
    connect(mReplayFlash, &QAction::triggered, this, [this] { ReplayExportCommand(); });
    connect(mReplaySvg, &QAction::triggered, this, [this] { ReplaySvgExportCommand(); });
    connect(mReplayWebp, &QAction::triggered, this,
            [this] { ReplayAnimationExportCommand(AnimationFormat::Webp); });
    connect(mReplayGif, &QAction::triggered, this,
            [this] { ReplayAnimationExportCommand(AnimationFormat::Gif); });
    connect(mReplay, &QAction::triggered, this, [this] { ReplayCommand(); });
    connect(mEnd, &QAction::triggered, this, [this] { ExitCommand(); });
    connect(mClear, &QAction::triggered, this, [this] { ClearCommand(); });
    connect(mSize, &QAction::triggered, this, [this] { SizeCommand(); });
    connect(mCopy, &QAction::triggered, this, [this] { CopyCommand(); });
    connect(mUsage, &QAction::triggered, this, [this] { UsageCommand(); });
    connect(mVarsion, &QAction::triggered, this, [this] { VersionCommand(); });
    history_.ShowModifiedWith([this](bool modified) { setWindowModified(modified); });
    connect(mZoomIn, &QAction::triggered, this, [this] { ZoomIn(); });
    connect(mZoomOut, &QAction::triggered, this, [this] { ZoomOut(); });
    connect(mActualSize, &QAction::triggered, this, [this] { ZoomTo(100); });
    for (std::size_t i = 0; i < ZoomLevels.size(); ++i) {
        connect(mZoomLevels[i], &QAction::triggered, this, [this, i] { ZoomTo(ZoomLevels[i]); });
    }
}

// The pointer on the canvas reaches the tools by one way, in canvas pixels.
void Form1::ConnectCanvasInput() {
    auto* input = new CanvasInput(PicB, [this] { return Zoom(); });
    connect(input, &CanvasInput::Pressed, this,
            [this](const CanvasSample& press) { StrokePressed(press); });
    connect(input, &CanvasInput::Moved, this,
            [this](const CanvasSample& move) { TrackStrokeAt(move); });
    connect(input, &CanvasInput::Released, this,
            [this](const CanvasSample& release) { StrokeReleased(release); });
}

// The shortcut check comes first and is cheap for the rest.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            if (ShortcutOverridden(watched, *static_cast<QKeyEvent*>(event))) return true;
            break;
        case QEvent::KeyPress:
            if (KeyPressed(*static_cast<QKeyEvent*>(event))) return true;
            break;
        case QEvent::Resize:
            if (watched == client_) LayOut();
            break;
        case QEvent::Wheel:
            if (WheelFiltered(watched, *static_cast<QWheelEvent*>(event))) return true;
            break;
        case QEvent::FocusOut:
            FocusLeft(watched);
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Accepted, the key comes as a key press instead of reaching the menu's shortcut. Left
// unaccepted and taken here, it goes to the menu's shortcut instead of the control. While the
// replay plays, every key is its own; the text of a list keeps its editing keys.
bool Form1::ShortcutOverridden(QObject* watched, QKeyEvent& key) {
    if (StrokeUnderWay() && CancelsStroke(key)) {
        key.accept();
        return true;
    }
    return InThisWindow(watched) && replay_ == nullptr && IsMenuShortcut(*menuBar(), key) &&
           !EditsListText(watched, key);
}

bool Form1::KeyPressed(QKeyEvent& key) {
    if (!StrokeUnderWay() || !CancelsStroke(key)) return false;
    CancelStroke();
    return true;
}

// The view neither scrolls nor zooms under a replay.
bool Form1::WheelFiltered(QObject* watched, QWheelEvent& wheel) {
    if (!InThisWindow(watched)) return false;
    return replay_ != nullptr || WheelTurned(watched, &wheel);
}

void Form1::FocusLeft(QObject* watched) {
    for (QComboBox* list : Combo2) {
        if (watched == list) ShowColorListValue(list);
    }
}

// The text of the roughness list or of a colour list, with the focus: the key comes to the
// list, which hands it to its text, or to the text itself.
bool Form1::EditsListText(const QObject* watched, const QKeyEvent& key) const {
    const QObject* list =
        qobject_cast<const QLineEdit*>(watched) != nullptr ? watched->parent() : watched;
    if (list != Combo3 && std::ranges::find(Combo2, list) == Combo2.end()) return false;
    return std::ranges::any_of(TextEditingKeys,
                               [&](QKeySequence::StandardKey edit) { return key.matches(edit); });
}

// Escape, and the undo key, which during a stroke takes back only the stroke.
bool Form1::CancelsStroke(const QKeyEvent& key) const {
    if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier) return true;
    const QKeySequence pressed(key.keyCombination());
    return std::ranges::any_of(mUndo->shortcuts(), [&](const QKeySequence& undo) {
        return undo.matches(pressed) == QKeySequence::ExactMatch;
    });
}

bool Form1::InThisWindow(const QObject* object) const {
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget != nullptr && widget->window() == this;
}

// The movie due is still written, but nothing handed over before shows any more.
void Form1::ClearDisplay() {
    HandOverMovie();
    ForgetShownDrawing();
}

// The drawing was replaced: neither the display nor the overlay shows anything handed over
// before, until the display shows the new one.
void Form1::ForgetShownDrawing() {
    Fla->Clear();
    std::erase_if(overlayStrokes_, [](const OverlayStroke& stroke) { return stroke.ShownBy != 0; });
    ShowOverlayStrokes();
}

// A reset leaves no file and no changes.
void Form1::ShowAppTitle() {
    ShowFileTitle();
    setWindowModified(false);
}

void Form1::Tell(const QString& text) { dialogs_.Message(this, text, MessageIcon::Warning); }

}  // namespace nubiro
