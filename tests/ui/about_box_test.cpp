// The about box: its texts, one box at a time, its keys and its links.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/app_settings.h"
#include "ui/frm_about.h"
#include "ui/link_label.h"
#include "window_fixture.h"

namespace nubiro::testing {
namespace {

class AboutBox : public WindowTest {
  protected:
    FrmAbout* Open() {
        Action("mVarsion")->trigger();
        FrmAbout* box = About();
        if (box != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(box));
        }
        return box;
    }

    bool ClosedAfterKey(Qt::Key key) {
        FrmAbout* box = Open();
        QTest::keyClick(box->windowHandle(), key);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return About() == nullptr;
    }
};

TEST_F(AboutBox, ShowsTheTitleAndVersion) {
    FrmAbout* box = Open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("ヌビロ式フラッシュのﾊﾞｰｼﾞｮﾝ情報"));
    EXPECT_EQ(box->lblTitle->text(), QStringLiteral("ヌビロ式フラッシュ"));
    EXPECT_EQ(box->lblVersion->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 0.1.1"));
    EXPECT_EQ(box->size(), QSize(250, 219));
    EXPECT_EQ(box->parentWidget(), form.get());
    EXPECT_FALSE(box->isModal());
}

TEST_F(AboutBox, ChoosingTheItemTwiceOpensOneBox) {
    FrmAbout* first = Open();
    FrmAbout* second = Open();
    EXPECT_EQ(first, second);
    // Equal pointers alone would miss a second box that About() does not report, so the form's
    // children are counted too.
    EXPECT_EQ(form->findChildren<FrmAbout*>().size(), 1);
}

TEST_F(AboutBox, EnterAndEscCloseIt) {
    EXPECT_TRUE(ClosedAfterKey(Qt::Key_Return));
    EXPECT_TRUE(ClosedAfterKey(Qt::Key_Escape));
    EXPECT_NE(Open(), nullptr);  // and it opens afresh
}

TEST_F(AboutBox, TheMainWindowKeepsTakingInput) {
    Open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Drag({{10, 10}, {30, 30}});
    EXPECT_EQ(SegmentCount, 2);
    EXPECT_NE(About(), nullptr);
}

TEST_F(AboutBox, TheLinksOpenTheAddresses) {
    FrmAbout* box = Open();
    QTest::mouseClick(box->Label6, Qt::LeftButton);
    QTest::mouseClick(box->Label2, Qt::LeftButton);
    // This stops the test on a wrong count, since the indexing below needs both entries.
    ASSERT_EQ(dialogs.links.size(), 2u);
    EXPECT_EQ(dialogs.links[0], QString::fromUtf8(WebAddress));
    EXPECT_EQ(dialogs.links[1], QStringLiteral("mailto:") + QString::fromUtf8(MailAddress));
    EXPECT_EQ(box->Label6->text(), QString::fromUtf8(WebAddress));
    EXPECT_TRUE(box->Label6->font().underline());
}

}  // namespace
}  // namespace nubiro::testing

namespace nubiro::testing {
namespace {

// Every text of the box, links included, shows whole inside its frame and the box, whatever the
// screen's scale (run again at 1.5 and 2).
TEST_F(AboutBox, ShowsEveryTextWhole) {
    Action("mVarsion")->trigger();
    FrmAbout* box = About();
    ASSERT_NE(box, nullptr);
    for (QLabel* label : box->findChildren<QLabel*>()) {
        const std::string text = label->text().toStdString();
        EXPECT_GE(label->width(), label->sizeHint().width()) << text;
        EXPECT_GE(label->height(), label->sizeHint().height()) << text;
        const QWidget* parent = label->parentWidget();
        EXPECT_TRUE(parent->contentsRect().contains(label->geometry())) << text;
    }
    EXPECT_TRUE(box->rect().contains(box->Frame1->geometry()));
    EXPECT_TRUE(box->rect().contains(box->cmdOK->geometry()));
    EXPECT_FALSE(box->Frame1->geometry().intersects(box->cmdOK->geometry()));
}

}  // namespace
}  // namespace nubiro::testing
