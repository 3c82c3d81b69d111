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
        {form->Combo1, "太さ", false},        {form->Combo3, "荒さ", false},
        {form->Combo2[0], "R", true},         {form->Combo2[1], "G", true},
        {form->Combo2[2], "B", true},         {form->Color, "色見本", true},
        {form->ColorView, "ペンの色", false}, {form->PicB, "キャンバス", true},
        {form->Command1, "描画の待機", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameTold(c.widget).toStdString(), c.name);
        EXPECT_EQ(c.widget->accessibleDescription().isEmpty(), !c.described) << c.name;
    }
    // Not "1 " or "5 ", the values the lists show.
    form->Combo1->setCurrentIndex(4);
    EXPECT_EQ(NameTold(form->Combo1), QStringLiteral("太さ"));
}

TEST_F(AssistiveNames, TheWindowCannotShrinkPastThePenSettings) {
    form->resize(120, 80);
    QApplication::processEvents();
    const QRect client = form->centralWidget()->rect();
    for (QWidget* control : std::initializer_list<QWidget*>{
             form->Label2, form->Combo1, form->Label3, form->Combo3, form->ColorView, form->Color,
             form->Combo2[2], form->Label1[2], form->Frame2}) {
        EXPECT_TRUE(client.contains(control->geometry())) << control->metaObject()->className();
    }
}

}  // namespace
}  // namespace nubiro::testing
