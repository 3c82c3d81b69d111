// The pen: width and roughness lists, the palette strip with its swatches, and the red, green
// and blue lists that edit the selected swatch. The pen colour is the preview square's colour.
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QRect>
#include <QSignalBlocker>
#include <QStatusBar>
#include <algorithm>

#include "document/document.h"
#include "document/line_pick.h"
#include "document/rounding.h"
#include "document/session.h"
#include "ui/form1.h"
#include "ui/picture.h"
#include "ui/program_settings.h"

namespace nubiro {

namespace {

constexpr int SwatchWidth = 15;
constexpr int SwatchHeight = 16;
constexpr int StatusSeconds = 5;

const QString SteadinessKey = QStringLiteral("Pen/Steadiness");
const QString PressureKey = QStringLiteral("Pen/Pressure");

// The selected entry, or −1 once the text of a list that allows typing was typed over.
int ListIndex(const QComboBox* list) {
    const int index = list->currentIndex();
    if (list->isEditable() && list->currentText() != list->itemText(index)) return -1;
    return index;
}

// A typed-over list has no channel value; the channel keeps the one it had.
std::uint8_t ChannelFrom(const QComboBox* list, std::uint8_t previous) {
    const int index = ListIndex(list);
    return index < 0 ? previous : static_cast<std::uint8_t>(index);
}

}  // namespace

// Filling a list selects its first entry, which is no user's choice: the handler stays out of it.
void Form1::FillColorLists() {
    for (QComboBox* list : Combo2) {
        const QSignalBlocker quiet(list);
        for (int value = 0; value <= 255; ++value) list->addItem(QString::number(value));
    }
}

int Form1::PenWidth() const { return Combo1->currentIndex() + 1; }

int Form1::Roughness() const { return ListIndex(Combo3); }

std::int32_t Form1::PenColor() const { return ColorView->BackColor(); }

void Form1::SelectColorLists(int index) {
    for (QComboBox* list : Combo2) list->setCurrentIndex(index);
}

void Form1::SelectPenWidth(int width) { Combo1->setCurrentIndex(width - 1); }

void Form1::SelectRoughnessIndex(int index) { Combo3->setCurrentIndex(index); }

void Form1::SetPenColor(std::int32_t rgb) { ColorView->SetBackColor(rgb); }

// Each swatch paints over its cell and reaches one pixel below the strip's inside.
void Form1::DrawPalette() {
    for (int i = 0; i < ShownSwatches; ++i) {
        const QPoint corner(SwatchWidth * i, 0);
        Color->FillBox(corner, corner + QPoint(SwatchWidth - 1, SwatchHeight - 1),
                       RgbValue(Palette[i]));
    }
    MarkSelectedSwatch();
}

// The frame goes round the visible part of the selected swatch's cell; an entry beyond the
// shown swatches has no cell and no frame.
void Form1::MarkSelectedSwatch() {
    if (PaletteIndex >= ShownSwatches) {
        Color->SetMark({});
        return;
    }
    Color->SetMark(QRect(SwatchWidth * PaletteIndex, 0, SwatchWidth,
                         std::min(SwatchHeight, Color->contentsRect().height())));
}

// A press on the strip's border, or right of the last swatch where the inside is wider than
// the swatches, selects nothing: there is no swatch there.
// The pixel is the one SelectSwatch's rounding picks.
void Form1::StripPressed(double x, double y) {
    const QSize inside = Color->contentsRect().size();
    const int column = RoundHalfEven(x);
    const int row = RoundHalfEven(y);
    if (column < 0 || row < 0 || row >= inside.height()) return;
    if (column >= std::min(inside.width(), SwatchWidth * ShownSwatches)) return;
    SelectSwatch(x);
}

// The lists are set with their change handler silenced, so that the half-set lists never
// write the swatch.
void Form1::SelectSwatch(double x) {
    PaletteIndex = std::clamp(RoundHalfEven(x) / SwatchWidth, 0, MaxPaletteIndex);
    ShowSelectedSwatch();
}

// The pen colour and the lists from the selected swatch.
void Form1::ShowSelectedSwatch() {
    SuppressColorEvents = true;
    const Rgb entry = Palette[PaletteIndex];
    ColorView->SetBackColor(RgbValue(entry));
    Combo2[0]->setCurrentIndex(entry.R);
    Combo2[1]->setCurrentIndex(entry.G);
    Combo2[2]->setCurrentIndex(entry.B);
    SuppressColorEvents = false;
    MarkSelectedSwatch();
}

// Typed text is never a channel value: once the user leaves the list it shows the value in
// effect again.
void Form1::ShowColorListValue(QComboBox* list) {
    if (ListIndex(list) < 0) list->setEditText(list->itemText(list->currentIndex()));
}

void Form1::ColorListClicked() {
    if (SuppressColorEvents) return;
    Rgb& entry = Palette[PaletteIndex];
    entry.R = ChannelFrom(Combo2[0], entry.R);
    entry.G = ChannelFrom(Combo2[1], entry.G);
    entry.B = ChannelFrom(Combo2[2], entry.B);
    ColorView->SetBackColor(RgbValue(entry));
    DrawPalette();
}

// The stabiliser's level and the pressure's switch are the user's, not the drawing's: they are
// kept between runs.
void Form1::KeepPenChoices() {
    const QSettings settings = ProgramSettings();
    steadinessList_->setCurrentIndex(
        std::clamp(settings.value(SteadinessKey, 0).toInt(), 0, steadinessList_->count() - 1));
    pressureBox_->setChecked(settings.value(PressureKey, true).toBool());
    connect(steadinessList_, &QComboBox::currentIndexChanged, this,
            [](int level) { ProgramSettings().setValue(SteadinessKey, level); });
    connect(pressureBox_, &QCheckBox::toggled, this,
            [](bool on) { ProgramSettings().setValue(PressureKey, on); });
}

void Form1::PickPenUnderPointer() {
    const QPoint at = PicB->mapFromGlobal(QCursor::pos());
    if (StrokeUnderWay() || !PicB->rect().contains(at)) return;
    PickPenAt(SampleAt(at, Zoom()).At);
}

// Neither a step nor a change of the drawing: the pen settings alone change.
void Form1::PickPenAt(QPointF canvas) {
    const std::int32_t line = TopmostLineAt(canvas.x(), canvas.y());
    if (line == 0) {
        statusBar()->showMessage(tr("ここには線がありません。ペンはそのままです。"),
                                 StatusSeconds * 1000);
        return;
    }
    const std::int32_t style = Segments[line].Style - 1;
    SelectPenWidth(std::clamp<int>(StyleWidth[style], 1, Combo1->count()));
    TakePenColor(StyleColor[style]);
    statusBar()->showMessage(tr("線のペンを取りました。"), StatusSeconds * 1000);
}

// A swatch of that colour is selected (the selected one first); without one, the selected
// swatch takes the colour, as editing its R, G and B does.
void Form1::TakePenColor(std::int32_t rgb) {
    const Rgb colour{static_cast<std::uint8_t>(rgb & 0xFF),
                     static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
                     static_cast<std::uint8_t>((rgb >> 16) & 0xFF)};
    if (Palette[PaletteIndex] != colour) {
        const auto swatch = std::find(Palette.begin(), Palette.begin() + ShownSwatches, colour);
        if (swatch != Palette.begin() + ShownSwatches) {
            PaletteIndex = static_cast<std::int32_t>(swatch - Palette.begin());
        } else {
            Palette[PaletteIndex] = colour;
        }
    }
    ShowSelectedSwatch();
    DrawPalette();
}

}  // namespace nubiro
