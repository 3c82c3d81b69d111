// What assistive tools are told of the window's controls, and the window's least size, which
// keeps the pen settings and the tools in view.
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/fla.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

using AssistiveNames = WindowTest;

// A list is told by the label it is labelled by (Linux takes a list's value for its name); the
// other controls by their own names.
QString NameTold(QWidget* widget) {
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(widget);
    if (told == nullptr) return {};
    for (const auto& [other, relation] : told->relations(QAccessible::Label)) {
        if (other != nullptr) return other->text(QAccessible::Name);
    }
    return told->text(QAccessible::Name);
}

TEST_F(AssistiveNames, ListsGoByTheirLabelsAndPicturesSayWhatTheyAre) {
    struct Case {
        QWidget* widget;
        const char* name;
        bool described;
    };
    const Case cases[] = {
        {Controls().WidthList, "太さ", false},      {Controls().RoughnessList, "荒さ", false},
        {Controls().ColourLists[0], "R", true},     {Controls().ColourLists[1], "G", true},
        {Controls().ColourLists[2], "B", true},     {Controls().Swatches, "色見本", true},
        {Controls().PenColour, "ペンの色", false},  {Controls().Canvas, "キャンバス", true},
        {Controls().FocusSink, "描画の待機", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameTold(c.widget).toStdString(), c.name);
        EXPECT_EQ(c.widget->accessibleDescription().isEmpty(), !c.described) << c.name;
    }
    // Not "1 " or "5 ", the values the lists show.
    Controls().WidthList->setCurrentIndex(4);
    EXPECT_EQ(NameTold(Controls().WidthList), QStringLiteral("太さ"));
}

TEST_F(AssistiveNames, TheWindowCannotShrinkPastThePenSettings) {
    form->resize(120, 80);
    QApplication::processEvents();
    const QRect client = form->centralWidget()->rect();
    for (QWidget* control : std::initializer_list<QWidget*>{
             Controls().WidthLabel, Controls().WidthList, Controls().RoughnessLabel,
             Controls().RoughnessList, Controls().PenColour, Controls().Swatches,
             Controls().ColourLists[2], Controls().ColourLabels[2], Controls().ToolFrame}) {
        EXPECT_TRUE(client.contains(control->geometry())) << control->metaObject()->className();
    }
}

}  // namespace
}  // namespace nubiro::testing
