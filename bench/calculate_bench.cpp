// Times a Calculate click on the real window: from the mouse press until the
// last box is updated, over many clicks, alternating two plans so that every
// box changes each time. Runs on the offscreen platform.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include "shell/shell.h"
#include "window/qt/window.h"

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const auto shell = vantrel::shell::MakeDesktopShell();
  vantrel::qtview::Window window(*shell, "/nonexistent");
  window.show();
  auto *a = window.findChild<QLineEdit *>("txtPA");
  auto *b = window.findChild<QLineEdit *>("txtPB");
  auto *c = window.findChild<QLineEdit *>("txtPC");
  QWidget *calculate = window.findChild<QWidget *>("lblCal");
  const char *plans[2][3] = {{"1.2", "1.3", "1.2481"}, {"10000", "12000", "11000"}};

  std::vector<double> us;
  for (int i = 0; i < 2000; ++i) {
    const auto &p = plans[i % 2];
    a->setText(p[0]);
    b->setText(p[1]);
    c->setText(p[2]);
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(calculate, Qt::LeftButton);
    us.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
  }
  std::sort(us.begin(), us.end());
  std::printf("Calculate click over %zu clicks: median %.1f us, p90 %.1f us, max %.1f us\n",
              us.size(), us[us.size() / 2], us[us.size() * 9 / 10], us.back());
  return 0;
}
