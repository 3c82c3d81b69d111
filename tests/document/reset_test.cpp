/*
 * Checks what ResetDocument does to the document's tables and in what order it calls on the
 * window. RecordingWindow notes each call together with a piece of the document's state at that
 * moment, so a call that comes before or after the change it depends on shows up as a different
 * text. The document is global, so each test first calls StartFreshProgram, then sets the values
 * whose fate it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "document/session.h"
#include "support/fresh_program.h"

namespace nubiro {
namespace {

// Records each window step of a reset with what the document held at that moment.
class RecordingWindow : public DocumentWindow {
  public:
    std::vector<std::string> steps;

    void ApplyCanvasSize() override {
        steps.push_back("ApplyCanvasSize " + std::to_string(CanvasWidth) + "x" +
                        std::to_string(CanvasHeight));
    }
    void ClearDisplay() override {
        steps.push_back("ClearDisplay segments=" + std::to_string(SegmentCount));
    }
    void ShowAppTitle() override {
        steps.push_back(std::string("ShowAppTitle") + (FilePath.empty() ? " nofile" : " file"));
    }
    void SelectColorLists(int index) override {
        steps.push_back("SelectColorLists " + std::to_string(index) +
                        (SuppressColorEvents ? " suppressed" : " live"));
    }
    void SelectPenWidth(int width) override {
        // Swatch 1 is white once the palette is filled, so a zero red part means the palette is
        // cleared and not yet filled.
        steps.push_back("SelectPenWidth " + std::to_string(width) +
                        (Palette[1].R == 0 ? " palette-zeroed" : " palette-set"));
    }
    void SelectRoughnessIndex(int index) override {
        steps.push_back("SelectRoughnessIndex " + std::to_string(index));
    }
    void SetPenColor(std::int32_t rgb) override {
        steps.push_back("SetPenColor " + std::to_string(rgb));
    }
    void DrawPalette() override {
        steps.push_back("DrawPalette swatch1=" + std::to_string(RgbValue(Palette[1])) +
                        " width0=" + std::to_string(StyleWidth[0]));
    }
};

TEST(ResetDocumentTest, RunsTheWindowStepsInOrder) {
    testing::StartFreshProgram();
    // Set so that "nofile" below proves the path was cleared before the title was shown.
    FilePath = "/home/user/drawing.nfla";
    RecordingWindow window;
    ResetDocument(window);
    EXPECT_EQ(window.steps, (std::vector<std::string>{
                                "ApplyCanvasSize 400x300",
                                "ClearDisplay segments=1",
                                "ShowAppTitle nofile",
                                "SelectColorLists 0 suppressed",
                                "SelectPenWidth 1 palette-zeroed",
                                "SelectRoughnessIndex 5",
                                "SetPenColor 0",
                                "DrawPalette swatch1=16777215 width0=1",
                            }));
    // The colour lists were selected with their events held back; the hold must not outlast the
    // reset.
    EXPECT_FALSE(SuppressColorEvents);
}

TEST(ResetDocumentTest, StartUpGivesABlankDocument) {
    testing::StartFreshProgram();
    EXPECT_EQ(CanvasWidth, 400);
    EXPECT_EQ(CanvasHeight, 300);
    EXPECT_EQ(SegmentCount, 1);
    EXPECT_EQ(StyleTop, 0);
    EXPECT_EQ(StyleWidth[0], 1);
    EXPECT_EQ(StyleColor[0], 0);
    EXPECT_EQ(CurrentStyle, 0);
    const std::vector<std::int32_t> swatches = {0,     16777215, 13026246, 255,     65535,
                                                65280, 16776960, 16711680, 16711935};
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        EXPECT_EQ(RgbValue(Palette[i]), swatches[i]) << "swatch " << i;
    }
    // The nine swatches above, 0 to 8, have set colours; the rest of the palette is zero.
    for (int i = 9; i <= MaxPaletteIndex; ++i) EXPECT_EQ(RgbValue(Palette[i]), 0) << i;
    EXPECT_FALSE(Modified);
    EXPECT_TRUE(FilePath.empty());
    EXPECT_TRUE(FileName.empty());
}

TEST(ResetDocumentTest, KeepsTheStyleTableAndForcesOnlyStyleZerosWidth) {
    testing::StartFreshProgram();
    // Values unlike those of a blank document, so that what the reset keeps and what it clears can
    // be told apart.
    StyleTop = 2;
    StyleWidth[0] = 7;
    StyleColor[0] = 255;
    StyleWidth[2] = 5;
    StyleColor[2] = 65280;
    CurrentStyle = 3;
    MoveCounter = 4;
    Segments[1] = {1, 2, 3, 4, 1};
    SegmentCount = 2;
    Erased[1] = true;
    OwnerMap[5][6] = 1;
    Palette[30] = {1, 2, 3};
    HeadlessWindow window;
    ResetDocument(window);
    EXPECT_EQ(StyleTop, 2);
    // The width 7 goes back to 1, while style 0's colour and the whole of style 2 stay.
    EXPECT_EQ(StyleWidth[0], 1);
    EXPECT_EQ(StyleColor[0], 255);
    EXPECT_EQ(StyleWidth[2], 5);
    EXPECT_EQ(StyleColor[2], 65280);
    EXPECT_EQ(CurrentStyle, 3);
    EXPECT_EQ(MoveCounter, 4);
    EXPECT_EQ(SegmentCount, 1);
    // The count alone would hide the old segment; its entry must be zeroed as well.
    EXPECT_EQ(Segments[1].X, 0);
    EXPECT_FALSE(Erased[1]);
    EXPECT_EQ(OwnerMap[5][6], 0);
    EXPECT_EQ(RgbValue(Palette[30]), 0);
}

}  // namespace
}  // namespace nubiro
