// The banner in the real window with the real GIO backend, in a private
// freedesktop environment (tests/support/xdg_fixture.h, by VANTREL_XDG):
// with a recording browser as the default the page opens in it; with no
// program, or only a text editor, the banner says there is no browser and
// nothing is started; with a browser for web addresses only, a web page
// opens in it and the user guide (a file) finds no browser.
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QTest>

#include "shell/shell.h"
#include "window/qt/window.h"

#include "modalwatcher.h"
#include "xdg_fixture.h"

class DesktopLaunchTest : public QObject {
  Q_OBJECT

  using Desktop = vantrel::testing::XdgFixture::Desktop;
  vantrel::testing::XdgFixture xdg_;
  Desktop desktop_ = vantrel::testing::XdgFixture::FromEnvironment();

 public:
  DesktopLaunchTest() { xdg_ = vantrel::testing::XdgFixture::Make(desktop_); }
  ~DesktopLaunchTest() override { xdg_.Remove(); }

 private slots:
  void bannerOpensThePageOrSaysThereIsNoBrowser() {
    vantrel::testing::ModalWatcher boxes;
    const auto shell = vantrel::shell::MakeDesktopShell();
    vantrel::qtview::Window window(*shell, xdg_.root);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.findChild<QWidget *>("Picture1"), Qt::LeftButton);
    const QString url = QString::fromUtf8(vantrel::FrmVantrel::PageUrl());
    const bool opens = desktop_ == Desktop::kBrowser ||
                       (desktop_ == Desktop::kSchemeOnly && url.startsWith("http"));
    if (opens) {
      QCOMPARE(QString::fromStdString(xdg_.WaitForRecord()), url + "\n");
      QVERIFY(boxes.Take().empty());
    } else {
      const auto shown = boxes.Take();
      QCOMPARE(shown.size(), 1u);
      QCOMPARE(shown[0].text, "Could not find associated browser");
      QCOMPARE(shown[0].title, "Browser Not Found");
      // Nothing was started: the shell was not asked to open anything.
      QVERIFY(!std::filesystem::exists(xdg_.record));
    }
    std::filesystem::remove(xdg_.root / "page.HTM");
  }
};

QTEST_MAIN(DesktopLaunchTest)
#include "desktop_launch_test.moc"
