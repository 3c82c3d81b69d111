// "コピー(C)" in the Edit menu: the drawing on the clipboard as the PNG and SVG exports write it.
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

#include "support/bytes.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

// The clipboard belongs to the whole application and outlives each window, so it is emptied before
// every test; otherwise a picture copied by an earlier test could satisfy a later one.
class Copy : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        QGuiApplication::clipboard()->clear();
    }

    // The path has to be queued before the trigger, as it is the answer the file dialog gets.
    // Assigning the list also drops answers left from before.
    QByteArray Exported(QAction* item, const char* name) {
        const QString path = QString::fromStdString((folder.path() / name).string());
        dialogs.fileNames = {path};
        item->trigger();
        return QByteArray::fromStdString(ReadText(path.toStdString()));
    }

    // Empty means either no data at all or none in this format.
    static QByteArray Clipboard(const char* format) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data == nullptr ? QByteArray() : data->data(QString::fromLatin1(format));
    }
};

TEST_F(Copy, PutsThePngAndSvgExportsOnTheClipboard) {
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "after strokes" : "before the first stroke");
        if (drawn) {
            Drag({{10, 20}, {40, 60}, {80, 30}});
            Controls().ToolButtons[1]->setChecked(true);
            Drag({{300, 250}, {20, 280}});
        }
        QTest::keyClick(Window(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        // The formats are checked by themselves because a missing one reads as empty bytes, which
        // would equal an export that wrote nothing.
        EXPECT_TRUE(data->hasFormat(QStringLiteral("image/png")));
        EXPECT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
        const QByteArray png = Clipboard("image/png");
        const QByteArray svg = Clipboard("image/svg+xml");
        EXPECT_EQ(png, Exported(Action("mPng"), "out.png"));
        EXPECT_EQ(svg, Exported(Action("mSvg"), "out.svg"));
        const QImage picture = QImage::fromData(png, "PNG");
        EXPECT_EQ(picture.size(), QSize(CanvasWidth, CanvasHeight));
        EXPECT_TRUE(svg.startsWith("<?xml") || svg.startsWith("<svg")) << svg.left(40).data();
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// In a list's text, Ctrl+C copies the text as a text field does, with a selection or without.
TEST_F(Copy, SelectedTextInAListIsCopiedAsText) {
    // The text is read before the copy, so the clipboard is compared with what the field held
    // then.
    QLineEdit* field = Controls().ColourLists[0]->lineEdit();
    field->setFocus();
    field->selectAll();
    const QString text = field->text();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    EXPECT_TRUE(Clipboard("image/png").isEmpty());
    // With nothing selected the key must still not fall through to the window and copy the
    // drawing.
    field->deselect();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(Clipboard("image/png").isEmpty());
    // With the focus out of the list the same key copies the picture, which shows that the empty
    // results above came from the focus and not from a shortcut that does nothing.
    Controls().FocusSink->setFocus();
    QTest::keyClick(Window(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(Clipboard("image/png").isEmpty());
}

}  // namespace
}  // namespace nubiro::testing
