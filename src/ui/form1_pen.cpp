// The pen: width and roughness lists, the palette strip with its swatches, and the red, green
// and blue lists that edit the selected swatch. The pen colour is the preview square's colour.
#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>

#include "document/document.h"
#include "document/rounding.h"
#include "document/session.h"
#include "ui/form1.h"
#include "ui/picture.h"

namespace nubiro {

namespace {

constexpr int SwatchWidth = 15;
constexpr int SwatchHeight = 16;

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

void Form1::SelectWidthIndex(int index) { Combo1->setCurrentIndex(index); }

void Form1::SelectRoughnessIndex(int index) { Combo3->setCurrentIndex(index); }

void Form1::SetPenColor(std::int32_t rgb) { ColorView->SetBackColor(rgb); }

// Each swatch paints over its cell and reaches one pixel below the strip's inside.
void Form1::DrawPalette() {
    for (int i = 0; i < ShownSwatches; ++i) {
        const QPoint corner(SwatchWidth * i, 0);
        Color->FillBox(corner, corner + QPoint(SwatchWidth - 1, SwatchHeight - 1),
                       RgbValue(Palette[i]));
    }
}

// The lists are set with their change handler silenced, so that the half-set lists never
// write the swatch.
void Form1::SelectSwatch(double x) {
    SuppressColorEvents = true;
    PaletteIndex = std::clamp(RoundHalfEven(x) / SwatchWidth, 0, MaxPaletteIndex);
    const Rgb entry = Palette[PaletteIndex];
    ColorView->SetBackColor(RgbValue(entry));
    Combo2[0]->setCurrentIndex(entry.R);
    Combo2[1]->setCurrentIndex(entry.G);
    Combo2[2]->setCurrentIndex(entry.B);
    SuppressColorEvents = false;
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

}  // namespace nubiro
