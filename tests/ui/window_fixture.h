// A fresh program with its main window shown and active, answered by scripted dialogs, and the
// pointer actions of a user on it. Canvas points are pixels from the canvas's top-left corner.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "document/document.h"
#include "document/session.h"
#include "files/app_folder.h"
#include "scripted_dialogs.h"
#include "support/bytes.h"
#include "support/fresh_program.h"
#include "support/temp_folder.h"
#include "swf/movie_writer.h"
#include "ui/fla.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/frm_about.h"
#include "ui/help_window.h"
#include "ui/line_shape.h"
#include "ui/picture.h"
#include "ui/replay_view.h"
#include "ui/ui_language.h"

namespace nubiro::testing {

// Every window's display done with the movies handed to it: written, drawn and on screen.
inline void SettleDisplays() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* form = dynamic_cast<Form1*>(window)) form->SettleDisplay();
    }
}

// rec.swf once the movies handed to the display are written.
inline std::vector<std::uint8_t> RecSwf() {
    SettleDisplays();
    return ReadBytes(MovieFilePath().string());
}

// The movie of the document as it stands, built afresh.
inline std::vector<std::uint8_t> MovieOfDocument() {
    BuildMovie();
    std::vector<std::uint8_t> movie(MovieBuffer.begin(), MovieBuffer.begin() + MovieLength);
    std::fill(MovieBuffer.begin(), MovieBuffer.end(), 0);
    return movie;
}

// The largest difference of a colour channel between two pictures of one size.
inline int MostApart(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            most = std::max({most, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                             std::abs(p.blue() - q.blue())});
        }
    }
    return most;
}

// A control of the window by its object name.
template <typename Control>
Control* ChildNamed(const QWidget& window, const QString& name) {
    Control* control = window.findChild<Control*>(name);
    if (control == nullptr)
        ADD_FAILURE() << "no control with the object name " << name.toStdString();
    return control;
}

// The pen settings along the top, the tools on the left and the canvas in its view, as the user
// sees them.
struct WindowControls {
    QLabel* WidthLabel = nullptr;
    QComboBox* WidthList = nullptr;
    QLabel* RoughnessLabel = nullptr;
    QComboBox* RoughnessList = nullptr;
    Picture* PenColour = nullptr;           // the pen's colour beside the swatches
    Picture* Swatches = nullptr;            // the strip of 21 swatches
    std::array<QLabel*, 3> ColourLabels{};  // R, G, B
    std::array<QComboBox*, 3> ColourLists{};
    QGroupBox* ToolFrame = nullptr;
    std::array<QRadioButton*, 3> ToolButtons{};  // in the order of Tool
    Picture* Viewport = nullptr;                 // the grey view holding the canvas
    Picture* Canvas = nullptr;
    nubiro::Fla* Display = nullptr;  // the movie shown on the canvas
    Picture* Overlay = nullptr;      // the stroke under way, over the display
    LineShape* Band = nullptr;       // the straight line while it is pulled
    QScrollBar* HorizontalBar = nullptr;
    QScrollBar* VerticalBar = nullptr;
    QPushButton* FocusSink = nullptr;  // off screen: holds the focus between strokes
};

inline WindowControls ControlsOf(const QWidget& window) {
    WindowControls controls;
    controls.WidthLabel = ChildNamed<QLabel>(window, QStringLiteral("Label2"));
    controls.WidthList = ChildNamed<QComboBox>(window, QStringLiteral("Combo1"));
    controls.RoughnessLabel = ChildNamed<QLabel>(window, QStringLiteral("Label3"));
    controls.RoughnessList = ChildNamed<QComboBox>(window, QStringLiteral("Combo3"));
    controls.PenColour = ChildNamed<Picture>(window, QStringLiteral("ColorView"));
    controls.Swatches = ChildNamed<Picture>(window, QStringLiteral("Color"));
    for (std::size_t i = 0; i < 3; ++i) {
        controls.ColourLabels[i] = ChildNamed<QLabel>(window, QStringLiteral("Label1_%1").arg(i));
        controls.ColourLists[i] = ChildNamed<QComboBox>(window, QStringLiteral("Combo2_%1").arg(i));
        controls.ToolButtons[i] =
            ChildNamed<QRadioButton>(window, QStringLiteral("Option1_%1").arg(i));
    }
    controls.ToolFrame = ChildNamed<QGroupBox>(window, QStringLiteral("Frame2"));
    controls.Viewport = ChildNamed<Picture>(window, QStringLiteral("PicS"));
    controls.Canvas = ChildNamed<Picture>(window, QStringLiteral("PicB"));
    controls.Display = ChildNamed<nubiro::Fla>(window, QStringLiteral("Fla"));
    controls.Overlay = ChildNamed<Picture>(window, QStringLiteral("PicM"));
    controls.Band = ChildNamed<LineShape>(window, QStringLiteral("Line1"));
    controls.HorizontalBar = ChildNamed<QScrollBar>(window, QStringLiteral("HScroll1"));
    controls.VerticalBar = ChildNamed<QScrollBar>(window, QStringLiteral("VScroll1"));
    controls.FocusSink = ChildNamed<QPushButton>(window, QStringLiteral("Command1"));
    return controls;
}

// A menu of the window, or one of its items, by its object name; a list of items by its name
// and place.
inline QMenu* MenuOf(const QWidget& window, const char* name) {
    return ChildNamed<QMenu>(window, QLatin1String(name));
}
inline QAction* ActionOf(const QWidget& window, const char* name) {
    return ChildNamed<QAction>(window, QLatin1String(name));
}
inline QAction* ActionOf(const QWidget& window, const char* name, std::size_t index) {
    return ChildNamed<QAction>(window, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // What the program remembers between runs starts empty in every test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString((folder.path() / "settings").string()));
        ZeroDocumentState();
        form = std::make_unique<Form1>(dialogs);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override {
        form.reset();
        QApplication::processEvents();
    }

    QWindow* Window() const { return form->windowHandle(); }

    // The path of a file of that name in the test's own folder.
    QString InFolder(const char* name) const {
        return QString::fromStdString((folder.path() / name).string());
    }

    // The title as the desktop shows it, "*" marking unsaved changes.
    QString ShownTitle() const { return Window()->title(); }

    QPoint OnCanvas(QPoint canvas) const { return Controls().Canvas->mapTo(form.get(), canvas); }

    // The pointer goes there first, so that a stroke starting now starts there.
    void PointerTo(QPoint canvas) {
        QCursor::setPos(Controls().Canvas->mapToGlobal(canvas));
        QApplication::processEvents();
    }

    void Press(QPoint canvas, Qt::MouseButton button = Qt::LeftButton) {
        PointerTo(canvas);
        QTest::mousePress(Window(), button, {}, OnCanvas(canvas));
    }

    void MoveTo(QPoint canvas) { QTest::mouseMove(Window(), OnCanvas(canvas)); }

    // As a user who waits for the display before going on.
    void Release(QPoint canvas, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(Window(), button, {}, OnCanvas(canvas));
        SettleDisplays();
    }

    // Press at the first point, move through the others, release at the last.
    void Drag(std::initializer_list<QPoint> points) {
        Press(*points.begin());
        for (const QPoint& point : points) {
            if (&point != points.begin()) MoveTo(point);
        }
        Release(*(points.end() - 1));
    }

    void Click(QWidget* widget, QPoint at) {
        QTest::mouseClick(Window(), Qt::LeftButton, {}, widget->mapTo(form.get(), at));
    }

    bool Drawing() const { return form->StrokeUnderWay(); }

    WindowControls Controls() const { return ControlsOf(*form); }
    QMenu* Menu(const char* name) const { return MenuOf(*form, name); }
    QAction* Action(const char* name) const { return ActionOf(*form, name); }
    QAction* Action(const char* name, std::size_t index) const {
        return ActionOf(*form, name, index);
    }

    // Runs the size command; while its dialog is open, fills the texts and presses OK or Cancel.
    void RunSizeCommand(const QString& width, const QString& height, bool pressOk = true) {
        QTimer::singleShot(0, [=] {
            auto* dialog = dynamic_cast<Form2*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->Text1->setText(width);
            dialog->Text2->setText(height);
            (pressOk ? dialog->Command1 : dialog->Command2)->click();
        });
        Action("mSize")->trigger();
    }

    // A control of the window as the user finds it: by the label beside it, or its own caption.
    template <typename Control>
    Control* Named(const QString& name) const {
        for (Control* control : form->findChildren<Control*>()) {
            if (control->accessibleName() == name || control->property("text") == name) {
                return control;
            }
        }
        ADD_FAILURE() << "no control named " << name.toStdString();
        return nullptr;
    }

    // The pen, the tool and the zoom, as the controls and the View menu show them.
    int PenWidth() const { return Controls().WidthList->currentIndex() + 1; }
    // The roughness list's entry, or -1 while its text is typed over.
    int Roughness() const {
        const QComboBox* list = Controls().RoughnessList;
        const int entry = list->currentIndex();
        return list->currentText() == list->itemText(entry) ? entry : -1;
    }
    std::int32_t PenColor() const { return Controls().PenColour->BackColor(); }
    Tool CurrentTool() const {
        const std::array<QRadioButton*, 3> buttons = Controls().ToolButtons;
        if (buttons[0]->isChecked()) return Tool::Freehand;
        return buttons[1]->isChecked() ? Tool::Straight : Tool::Eraser;
    }
    int ZoomPercent() const {
        for (std::size_t i = 0; i < ZoomLevels.size(); ++i) {
            if (Action("mZoomLevels", i)->isChecked()) return ZoomLevels[i];
        }
        ADD_FAILURE() << "no zoom level is checked";
        return 100;
    }
    double Zoom() const { return ZoomPercent() / 100.0; }
    // A zoom level chosen in the View menu.
    void ZoomTo(int percent) {
        const auto level = std::find(ZoomLevels.begin(), ZoomLevels.end(), percent);
        if (level == ZoomLevels.end()) {
            ADD_FAILURE() << "no zoom level " << percent;
            return;
        }
        Action("mZoomLevels", static_cast<std::size_t>(level - ZoomLevels.begin()))->trigger();
    }

    // The replay while it plays over the canvas, the about box and the help page while they
    // are open.
    ReplayView* Replay() const { return form->findChild<ReplayView*>(); }
    FrmAbout* About() const { return form->findChild<FrmAbout*>(); }
    HelpWindow* Help() const { return form->findChild<HelpWindow*>(); }

    // What the canvas frame shows: the display with the overlay over it, in device pixels.
    QImage Seen() const {
        return Controls().Canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The overlay adds nothing to what the canvas shows: it shows the display's picture alone.
    bool SeenIsTheDisplayAlone() const {
        const QImage display =
            Controls().Display->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint at =
            (QPointF(Controls().Display->pos()) * Controls().Canvas->devicePixelRatioF()).toPoint();
        return Seen().copy(QRect(at, display.size())) == display;
    }

    TempFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<Form1> form;
};

// The same with the window in English, as on a desktop in any language but Japanese.
class EnglishWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        english_.emplace(UiLanguage::English);
        WindowTest::SetUp();
    }

    void TearDown() override {
        WindowTest::TearDown();
        english_.reset();
    }

  private:
    std::optional<UiTranslations> english_;
};

}  // namespace nubiro::testing
