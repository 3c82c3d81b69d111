// Form1: the main window. Along the top the pen settings, on the left the tool choice, in the
// middle the grey viewport PicS holding the canvas frame PicB, which holds the movie display Fla
// and the drawing overlay PicM; two scroll bars move the frame. The document itself lives in the
// core's tables; the window keeps only the pen settings, in its controls.
#pragma once

#include <QMainWindow>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/history.h"
#include "files/file_result.h"
#include "render/replay_animation.h"
#include "ui/canvas_sample.h"
#include "ui/dialogs.h"
#include "ui/display_tasks.h"
#include "ui/drawing_history.h"
#include "ui/eraser_tool.h"
#include "ui/freehand_tool.h"
#include "ui/recovery_session.h"
#include "ui/straight_tool.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWheelEvent;

namespace nubiro {

class Fla;
class FrmAbout;
class HelpWindow;
class LineShape;
class Picture;
class ReplayView;

// The zoom levels of the view, in percent.
constexpr std::array<int, 6> ZoomLevels = {25, 50, 100, 200, 400, 800};

// The drawing tools, in the order of the option buttons Option1(0..2).
enum class Tool { Freehand, Straight, Eraser };

class Form1 : public QMainWindow, public DocumentWindow, private StrokeFeedback {
    Q_OBJECT

  public:
    explicit Form1(Dialogs& dialogs, QWidget* parent = nullptr);

    // The window steps of a reset.
    void ApplyCanvasSize() override;
    void ClearDisplay() override;
    void ShowAppTitle() override;
    void SelectColorLists(int index) override;
    void SelectPenWidth(int width) override;
    void SelectRoughnessIndex(int index) override;
    void SetPenColor(std::int32_t rgb) override;
    void DrawPalette() override;

    // Once the window is shown: the offer of drawings that sessions no longer running left
    // unsaved, then the file named on the command line (empty for none), opened as Open does.
    void StartUp(const QString& path);

    bool StrokeUnderWay() const { return stroke_ != nullptr; }
    // After Open or the size dialog: a stroke under way is abandoned, the pen's style is added
    // as at the end of a stroke, and the movie is shown anew.
    void RebuildMovie();
    // Returns once the newest movie handed to the display is on screen.
    void SettleDisplay();
    // The display does not yet show the document as it stands.
    bool DisplayPending() const;
    // Undo and redo: the steps since start-up or the last open.
    DrawingHistory& History() { return history_; }
    // The swatch at x in the strip's pixels becomes the selected one, and its colour the pen's.
    void SelectSwatch(double x);

  protected:
    // Every object's events pass here, each kind to its own handler below.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // The tool the option buttons select.
    Tool CurrentTool() const;

    // The document back to how the stroke under way found it; returns the part of the canvas
    // the stroke had changed (empty without a stroke, none for all of it).
    std::optional<QRectF> CancelStroke();

    // Returns once every movie handed to the display is written to rec.swf.
    void FinishMovieWrites();

    // The file commands. Open, Exit and closing the window offer to save unsaved changes first;
    // a save that did not happen (cancelled or failed) keeps the window open and stops Open.
    void NewCommand();
    void OpenCommand();
    bool SaveAsCommand();
    bool SaveCommand();
    void ExportCommand();
    void SvgExportCommand();
    void PngExportCommand();
    void PdfExportCommand();
    void ReplayExportCommand();
    void ReplaySvgExportCommand();
    void ReplayAnimationExportCommand(AnimationFormat format);
    void ReplayCommand();
    // The drawing on paper, as the print dialog's choice of layout says.
    void PrintCommand();
    void ExitCommand();
    // The edit file opened or saved last: as Open does, or a message when it is gone, which
    // takes it off the list.
    void OpenRecentCommand(const QString& path);
    // The drawing on the clipboard as a PNG picture at the canvas's size and as the SVG export.
    void CopyCommand();
    // Opens an edit file as Open does once a file is chosen. Nothing changes unless the whole
    // file reads well; otherwise a message names the file and what is wrong, and false.
    bool OpenFile(const QString& path);

    // Each copy left behind, the newest first, until one is restored: Yes restores it as the
    // drawing, No discards it, Cancel keeps it for the next start. A damaged one is set aside.
    void OfferRecovery();

    // The pen, as its controls hold it.
    int PenWidth() const;
    int Roughness() const;
    std::int32_t PenColor() const;

    // The canvas as the view shows it: its size in pixels times the zoom, rounded, at least 1.
    QSize ViewSize() const;

    // The zoom in percent: a setting of the view, neither a step nor saved. The keys keep the
    // point in the middle of the viewport where it is, the wheel with Ctrl the point under the
    // pointer (in the viewport's pixels). Nothing changes while a stroke is under way.
    double Zoom() const { return zoomPercent_ / 100.0; }
    void ZoomTo(int percent);
    void ZoomAround(int percent, QPointF anchor);
    void CheckZoomLevel();
    void ZoomIn();
    void ZoomOut();

    // The controls, each with its own name as its object name.
    // Pen settings
    QLabel* Label2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* Combo3 = nullptr;
    Picture* ColorView = nullptr;
    Picture* Color = nullptr;
    std::array<QLabel*, 3> Label1{};
    std::array<QComboBox*, 3> Combo2{};

    // Tools
    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 3> Option1{};

    // The canvas and its view
    Picture* PicS = nullptr;
    Picture* PicB = nullptr;
    nubiro::Fla* Fla = nullptr;
    Picture* PicM = nullptr;
    LineShape* Line1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QPushButton* Command1 = nullptr;

    // Menus
    QMenu* mFile = nullptr;
    QAction* mNew = nullptr;
    QAction* mOpen = nullptr;
    QMenu* mRecent = nullptr;  // its items are made afresh whenever the list changes
    QAction* mSave = nullptr;
    QAction* mSave2 = nullptr;
    QAction* mS1 = nullptr;
    QAction* mFlash = nullptr;
    QAction* mSvg = nullptr;
    QAction* mPng = nullptr;
    QAction* mReplayFlash = nullptr;
    QAction* mReplaySvg = nullptr;
    QAction* mReplayWebp = nullptr;
    QAction* mReplayGif = nullptr;
    QAction* mS2 = nullptr;
    QAction* mPdf = nullptr;
    QAction* mPrint = nullptr;
    QAction* mS6 = nullptr;
    QAction* mEnd = nullptr;
    QMenu* mOption = nullptr;
    QAction* mClear = nullptr;
    QAction* mSize = nullptr;
    QAction* mS3 = nullptr;
    QAction* mUndo = nullptr;
    QAction* mRedo = nullptr;
    QAction* mS4 = nullptr;
    QAction* mCopy = nullptr;
    QMenu* mView = nullptr;
    QAction* mZoomIn = nullptr;
    QAction* mZoomOut = nullptr;
    QAction* mActualSize = nullptr;
    QAction* mS5 = nullptr;
    std::array<QAction*, 6> mZoomLevels{};  // ZoomLevels, each checked while it is the zoom
    QAction* mReplay = nullptr;
    QMenu* mReplayPace = nullptr;
    std::array<QAction*, 3> mReplayPaces{};  // 5, 10 and 30 seconds
    QMenu* mHelp = nullptr;
    QAction* mUsage = nullptr;
    QAction* mVarsion = nullptr;

    // Building the window (form1.cpp)
    void BuildPenSettings(QWidget* client);
    void BuildSteadiness(QWidget* client);
    void BuildTools(QWidget* client);
    void ShowToolCursor();
    bool InThisWindow(const QObject* object) const;
    void BuildCanvas(QWidget* client);
    void NameForAssistiveTools();
    void KeepPenSettingsInView();
    void BuildMenus();
    void BuildViewMenu();
    void BuildReplayPaceMenu();
    void NameMenus();
    void SetTabOrder();
    void Connect();
    void ConnectCanvasInput();
    // The keys of the window and of the control with the focus (form1.cpp)
    bool ShortcutOverridden(QObject* watched, QKeyEvent& key);
    bool KeyPressed(QKeyEvent& key);
    bool WheelFiltered(QObject* watched, QWheelEvent& wheel);
    void FocusLeft(QObject* watched);
    bool EditsListText(const QObject* watched, const QKeyEvent& key) const;

    // The tools' and the pen width's keys (form1_keys.cpp)
    void BuildKeys();
    void StepPenWidth(int step);

    // Layout and view (form1_layout.cpp)
    void LayOut();
    void ScrollHorizontally(int value);
    void ScrollVertically(int value);
    void SizeView();
    void ShowVisiblePart();
    // The wheel over the view or its scroll bars (form1_view.cpp): true when it was used.
    bool WheelTurned(QObject* watched, QWheelEvent* event);

    // Drawing (form1_stroke.cpp)
    // A stroke the overlay shows until the display's picture holds it: the points it was drawn
    // through and the display version that brings it (0 until its movie is handed over).
    struct OverlayStroke {
        int Width = 1;
        std::int32_t Color = 0;
        std::vector<QPointF> Points;  // in canvas pixels
        std::uint64_t ShownBy = 0;
    };
    QPointF ViewPointOf(QPointF canvas) const;
    StrokeTool& ToolFor(const CanvasSample& press);
    Pen CurrentPen() const;
    void StrokePressed(const CanvasSample& press);
    void StrokeReleased(const CanvasSample& release);
    void BeginStrokeWith(StrokeTool& tool, const CanvasSample& press);
    void TrackStrokeAt(const CanvasSample& move);
    void FinishStrokeAt(const CanvasSample& release);
    bool CancelsStroke(const QKeyEvent& key) const;
    void EndStroke();
    // What the tools show while a stroke is drawn.
    void StartLine(QPointF at, int width, std::int32_t colour) override;
    void ExtendLine(QPointF to) override;
    void DropLine() override;
    void ShowBand(QPointF from, int width, std::int32_t colour) override;
    void MoveBandEnd(QPointF to) override;
    void KeepLine(QPointF from, QPointF to, int width, std::int32_t colour) override;
    void ShowChange(std::optional<QRectF> changed);
    void ForgetShownDrawing();
    void HandOverMovie();
    void DisplayShown(std::uint64_t version, const FileResult& written, const FileResult& drawn);
    void TellDisplayProblem();
    void ShowOverlayStrokes();
    void DrawOverlayStroke(const OverlayStroke& stroke);

    // Pen settings (form1_pen.cpp)
    void FillColorLists();
    void ColorListClicked();
    void MarkSelectedSwatch();
    void StripPressed(double x, double y);
    void ShowColorListValue(QComboBox* list);
    void ShowSelectedSwatch();
    void KeepPenChoices();
    // The pen of the line shown at a canvas point, or of the one under the pointer: its width
    // and colour; on white nothing changes and the status bar says so.
    void PickPenAt(QPointF canvas);
    void PickPenUnderPointer();
    void TakePenColor(std::int32_t rgb);

    // Undo and redo (form1_history.cpp; the stroke's kind and state in form1_stroke.cpp)
    StepKind StrokeStepKind() const;
    void PushStep();
    void RunAsStep(StepKind kind, const std::function<void()>& change);
    void ApplyStep(DocumentStep& step, StepDirection direction);
    void ShowFileTitle();

    // Files (form1_files.cpp)
    // Every file dialog goes through here: it starts in DialogStartFolder and remembers the
    // folder chosen.
    enum class FileDialogKind { Open, Save };
    std::optional<QString> AskFileName(FileDialogSettings settings, FileDialogKind kind);
    // The file an export goes to; never the open drawing's edit file.
    std::optional<QString> AskExportName(FileDialogSettings settings);
    Answer ConfirmDiscard();
    bool ReadyToReplace();
    void ShowReadDocument();
    bool SaveDocument(const std::string& path);
    bool SaveChanges(Answer answer);

    // New, the recent files and dropped files (form1_new_and_recent.cpp)
    void NoteRecentFile(const QString& path);
    void FillRecentMenu();

    // Edit and help menus (form1_commands.cpp)
    void ClearCommand();
    void SizeCommand();
    void UsageCommand();
    void VersionCommand();

    // Recovery (form1_recovery.cpp)
    // number of count: the offer's place among the copies found.
    bool OfferLeftover(const LeftoverCopy& leftover, int number, int count);
    WorkReadResult RestoreDrawing(const RecoverySnapshot& snapshot);
    // A failed copy is told once, with a sign in the status bar until a copy is written again.
    void RecoveryCopyReported(const FileResult& result);
    void TellWhenNoStroke(const QString& text);

    // The replay over the canvas (form1_replay.cpp)
    void EndReplay();

    void Tell(const QString& text);

    Dialogs& dialogs_;
    RecoverySession recovery_;
    QWidget* client_ = nullptr;
    // The display's thread; the display and the replay hold it too, so it lasts as they do.
    std::shared_ptr<DisplayThread> displayThread_ = std::make_shared<DisplayThread>();
    QPointer<FrmAbout> about_;
    QPointer<HelpWindow> help_;
    QPointer<ReplayView> replay_;
    QLabel* steadinessLabel_ = nullptr;
    QComboBox* steadinessList_ = nullptr;  // the stabiliser's level, 0 for none
    QCheckBox* pressureBox_ = nullptr;     // a tablet's pressure sets the width
    bool exiting_ = false;            // Exit has asked already: the window closes without a prompt
    bool recoveryFailing_ = false;    // the last recovery copy could not be written
    QLabel* recoverySign_ = nullptr;  // in the status bar, made at the first failure
    int zoomPercent_ = 100;           // a setting of the view: not saved, not a step
    int zoomWheelAngle_ = 0;          // turns of the wheel with Ctrl short of a notch
    DrawingHistory history_;
    FreehandTool freehand_{*this};
    StraightTool straight_{*this};
    EraserTool eraser_{*this};
    StrokeTool* stroke_ = nullptr;               // the tool of the stroke under way
    std::vector<OverlayStroke> overlayStrokes_;  // the live freehand stroke last
    int liveRuns_ = 0;         // the overlay's last strokes that are the freehand line under way
    bool displayDue_ = false;  // a movie is to be handed to the display
    std::optional<QRectF> dueArea_;  // where it can differ from the one before
    QString displayProblem_;  // what the display could not do, told once no stroke is under way
};

}  // namespace nubiro
