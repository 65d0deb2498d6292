// A click on the banner, against a shell that answers as told and records
// every call: which messages show, what reaches the shell, what is left.
#include <memory>

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "window/qt/window.h"

#include "recording_shell.h"
#include "window_fixture.h"

using Window = vantrel::qtview::Window;

// Each row of bannerClick scripts the shell's two answers, clicks once, then checks the boxes, the
// recorded calls and the probe folder. init() gives every row a new window and a reset shell, so
// calls never carry over. temp_ belongs to the test object and is shared by all rows.
class WebLaunchTest : public QObject, vantrel::testing::WindowFixture {
  Q_OBJECT

  void ClickBanner() {
    QTest::mouseClick(window_->findChild<QWidget *>("Picture1"), Qt::LeftButton);
  }

 private slots:
  void init() { QVERIFY(OpenWindow()); }
  void cleanup() { CloseWindow(); }  // each case checks its own boxes

  // Codes above 32 mean success, so 33 and 32 sit on the two sides of the limit for both calls. A
  // find must also yield a path that is not blank.
  void bannerClick_data() {
    QTest::addColumn<int>("find_code");
    QTest::addColumn<QString>("path");  // "-": the buffer is left as it was
    QTest::addColumn<int>("open_code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("found and opened") << 33 << "/usr/bin/browser" << 33 << ""
                                      << "";
    QTest::newRow("found, open code 42") << 42 << "/usr/bin/browser" << 42 << ""
                                         << "";
    QTest::newRow("find code 32") << 32 << "/usr/bin/browser" << 33
                                  << "Could not find associated browser"
                                  << "Browser Not Found";
    // A success code alone is not enough: with nothing written, the buffer is still all blanks and
    // counts as no browser.
    QTest::newRow("find 33, buffer untouched")
        << 33 << "-" << 33 << "Could not find associated browser"
        << "Browser Not Found";
    QTest::newRow("find 33, blanks only")
        << 33 << "     " << 33 << "Could not find associated browser"
        << "Browser Not Found";
    QTest::newRow("find 31, nothing associated")
        << 31 << "" << 33 << "Could not find associated browser"
        << "Browser Not Found";
    QTest::newRow("open code 32") << 33 << "/usr/bin/browser" << 32 << "Webpage could not be opened"
                                  << "URL FAILED";
    QTest::newRow("open code 2") << 33 << "/usr/bin/browser" << 2 << "Webpage could not be opened"
                                 << "URL FAILED";
    // The code must be compared as a signed number; read as unsigned, -1 would be huge and pass
    // for success.
    QTest::newRow("open code negative")
        << 33 << "/usr/bin/browser" << -1 << "Webpage could not be opened"
        << "URL FAILED";
  }

  void bannerClick() {
    QFETCH(int, find_code);
    QFETCH(QString, path);
    QFETCH(int, open_code);
    QFETCH(QString, message);
    QFETCH(QString, title);
    shell_.find_code = find_code;
    // For "-" find_writes keeps the state that init() gave it, which is not the same as writing an
    // empty path.
    if (path != "-") shell_.find_writes = path.toStdString();
    shell_.open_code = open_code;

    ClickBanner();

    const auto shown = boxes_->Take();
    if (message.isEmpty()) {
      QVERIFY(shown.empty());
    } else {
      QCOMPARE(shown.size(), 1u);
      QCOMPARE(shown[0].text, message);
      QCOMPARE(shown[0].title, title);
      QCOMPARE(shown[0].icon, QMessageBox::Warning);
      QVERIFY(shown[0].ok_only);
      QVERIFY(!shown[0].min_or_max);
    }
    // The find is asked exactly once in every row, even where it fails.
    QCOMPARE(shell_.finds.size(), 1u);
    QVERIFY(shell_.finds[0].buffer_was_255_blanks);
    QCOMPARE(shell_.finds[0].content.size(), 18u);
    // Tells whether the click should get as far as the open call. "find code 32" gives false and
    // no open; "open code 32" gives true, so one open is recorded although a message follows.
    const bool checked = find_code > 32 && !path.trimmed().isEmpty() && path != "-";
    QCOMPARE(shell_.opens.size(), checked ? 1u : 0u);
    if (checked) {
      const auto &open = shell_.opens[0];
      QCOMPARE(open.window, static_cast<std::uintptr_t>(window_->winId()));
      QCOMPARE(open.verb, "open");
      QCOMPARE(QString::fromStdString(open.file),
               QString::fromUtf8(vantrel::FrmVantrel::PageUrl()));
      // The two arguments must be empty strings, not null pointers.
      QVERIFY(open.parameters && open.parameters_text.empty());
      QVERIFY(open.directory && open.directory_text.empty());
      QCOMPARE(open.show, 1);
    }
    QVERIFY2(QDir(temp_.path()).isEmpty(), "the probe file was left behind");
  }

  // The shell would answer with success here, but the probe file cannot be created in a missing
  // folder, so the click must fail before the shell is asked anything. boxes_ also sees this
  // second window's box, since it watches the application's active modal widget.
  void noProbeFolder() {
    shell_.find_code = 33;
    shell_.find_writes = "/usr/bin/browser";
    Window window(shell_, "/nonexistent/vantrel");
    window.show();
    QTest::mouseClick(window.findChild<QWidget *>("Picture1"), Qt::LeftButton);
    const auto shown = boxes_->Take();
    QCOMPARE(shown.size(), 1u);
    QCOMPARE(shown[0].text, "Could not find associated browser");
    QVERIFY(shell_.finds.empty());
    QVERIFY(shell_.opens.empty());
  }

  // Focus is set first so that the keys really reach the banner; only a mouse click may start a
  // launch.
  void bannerTakesFocusAndKeysDoNothing() {
    QWidget *banner = window_->findChild<QWidget *>("Picture1");
    banner->setFocus();
    QTest::keyClick(banner, Qt::Key_Return);
    QTest::keyClick(banner, Qt::Key_Space);
    QVERIFY(shell_.finds.empty());
    QVERIFY(boxes_->Take().empty());
  }
};

QTEST_MAIN(WebLaunchTest)
#include "weblaunch_test.moc"
