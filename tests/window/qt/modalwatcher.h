#pragma once
// Answers every modal message box that opens while it lives, with OK, and
// records what it showed, so a test never hangs on a box nobody expected
// and can check exactly which boxes appeared.

#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace vantrel::testing {

struct ShownBox {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  int buttons;
  bool ok_only;
  bool min_or_max;  // a minimise or maximise button in its title bar
  QString button;   // the first button's text
  QString name;     // what a screen reader calls the box
};

class ModalWatcher {
 public:
  ModalWatcher() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start();
  }

  std::vector<ShownBox> Take() {
    auto out = std::move(shown_);
    shown_.clear();
    return out;
  }

 private:
  void Answer() {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    const auto buttons = box->buttons();
    shown_.push_back(
        {box->windowTitle(), box->text(), box->icon(), static_cast<int>(buttons.size()),
         buttons.size() == 1 && box->standardButton(buttons[0]) == QMessageBox::Ok,
         (box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) != 0,
         buttons.isEmpty() ? QString() : buttons[0]->text(), box->accessibleName()});
    if (!buttons.isEmpty())
      buttons[0]->click();
    else
      box->reject();
  }

  QTimer timer_;
  std::vector<ShownBox> shown_;
};

}  // namespace vantrel::testing
