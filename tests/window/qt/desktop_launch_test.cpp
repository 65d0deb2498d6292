// The banner in the real window with the real GIO backend, in a private
// freedesktop environment: VANTREL_XDG=browser has a recording browser as
// the default, VANTREL_XDG=empty has none.
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QTest>

#include "shell/shell.h"
#include "window/qt/window.h"

#include "modalwatcher.h"
#include "xdg_fixture.h"

// Clicks the banner of one real window and checks the outcome its desktop environment should give.
// The constructor picks the mode and builds the fixture, the single test slot branches on the same
// flag, and the destructor removes the fixture. The mode is fixed for the life of the process, so
// covering both outcomes takes two runs of the binary.
class DesktopLaunchTest : public QObject {
  Q_OBJECT

  vantrel::testing::XdgFixture xdg_;
  bool with_browser_ = false;

 public:
  DesktopLaunchTest() {
    const char *mode = std::getenv("VANTREL_XDG");
    // An unset variable gives a null mode, which must not reach strcmp; it counts as no browser,
    // as does any value but "browser".
    with_browser_ = mode && std::strcmp(mode, "browser") == 0;
    xdg_ = vantrel::testing::XdgFixture::Make(with_browser_);
  }
  ~DesktopLaunchTest() override { xdg_.Remove(); }

 private slots:
  void bannerOpensThePageOrSaysThereIsNoBrowser() {
    vantrel::testing::ModalWatcher boxes;
    const auto shell = vantrel::shell::MakeDesktopShell();
    vantrel::qtview::Window window(*shell, xdg_.root);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.findChild<QWidget *>("Picture1"), Qt::LeftButton);
    if (with_browser_) {
      QCOMPARE(QString::fromStdString(xdg_.WaitForRecord()),
               QString::fromUtf8(vantrel::FrmVantrel::PageUrl()) + "\n");
      QVERIFY(boxes.Take().empty());
    } else {
      const auto shown = boxes.Take();
      QCOMPARE(shown.size(), 1u);
      QCOMPARE(shown[0].text, "Could not find associated browser");
      QCOMPARE(shown[0].title, "Browser Not Found");
      // Gives a browser started by mistake time to write its record before the absence is checked.
      QTest::qWait(300);
      QVERIFY(!std::filesystem::exists(xdg_.record));
    }
    std::filesystem::remove(xdg_.root / "page.HTM");
  }
};

QTEST_MAIN(DesktopLaunchTest)
#include "desktop_launch_test.moc"
