#pragma once
// What every widget test of the window starts from: a fresh window over a
// shell that records its calls, shown and exposed, with every message box
// answered and recorded.

#include <memory>
#include <vector>

#include <QTemporaryDir>
#include <QTest>

#include "window/qt/window.h"
#include "window/texts.h"

#include "modalwatcher.h"
#include "recording_shell.h"

namespace vantrel::testing {

class WindowFixture {
 protected:
  // For init(): QVERIFY(OpenWindow()), in English unless `texts` says.
  bool OpenWindow(const texts::Catalogue &texts = texts::kEnglish) {
    shell_ = RecordingShell{};
    boxes_ = std::make_unique<ModalWatcher>();
    window_ = std::make_unique<qtview::Window>(shell_, temp_.path().toStdString(), texts);
    window_->show();
    return QTest::qWaitForWindowExposed(window_.get());
  }

  // For cleanup(): the message boxes nobody took.
  std::vector<ShownBox> CloseWindow() {
    window_.reset();
    auto unanswered = boxes_->Take();
    boxes_.reset();
    return unanswered;
  }

  RecordingShell shell_;
  QTemporaryDir temp_;  // the probe folder
  std::unique_ptr<ModalWatcher> boxes_;
  std::unique_ptr<qtview::Window> window_;
};

}  // namespace vantrel::testing
