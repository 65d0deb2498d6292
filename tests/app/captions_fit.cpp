// Whether every caption of the real window fits its control with the
// fonts that are installed: each label's text measured with its own font
// against the room inside it (wrapped texts by their wrapped height), each
// frame's caption against the frame's width, and both verdicts against the
// text room of every verdict box, whatever a plan shows there. Run with a
// font configuration of the test's choosing (FONTCONFIG_FILE) on Qt's
// offscreen platform, in the language the program would choose from the
// environment (VANTREL_LANG=de: German).
//   captions_fit fit        every caption fits (exit 0)
//   captions_fit clipped    at least one caption is clipped (exit 0), as
//                           with no face metric-compatible with Arial
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "arith/plan.h"
#include "shell/shell.h"
#include "window/layout.h"
#include "window/modes.h"
#include "window/qt/controls.h"
#include "window/qt/window.h"
#include "window/texts.h"

namespace {

// Pixels by which a text overruns its room, 0 when it fits.
int Overrun(const QLabel &label) {
  const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                                   -label.margin());
  const QFontMetrics metrics(label.font());
  const QRect need =
      label.wordWrap()
          ? metrics.boundingRect(room, int(label.alignment()) | Qt::TextWordWrap, label.text())
          : QRect(0, 0, metrics.horizontalAdvance(label.text()), metrics.height());
  return std::max({0, need.width() - room.width(), need.height() - room.height()});
}

int Overrun(const vantrel::Frame &frame, const QString &title) {
  return std::max(0, vantrel::Frame::kCaptionInset +
                         QFontMetrics(frame.font()).horizontalAdvance(title) + 2 - frame.width());
}

int Overrun(const QLineEdit &box, const QString &text) {
  QStyleOptionFrame option;
  option.initFrom(&box);
  const QRect room = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
  return std::max(0, QFontMetrics(box.font()).horizontalAdvance(text) + 4 - room.width());
}

}  // namespace

int main(int argc, char *argv[]) {
  if (argc != 2 || (std::strcmp(argv[1], "fit") != 0 && std::strcmp(argv[1], "clipped") != 0)) {
    std::printf("usage: %s fit|clipped\n", argv[0]);
    return 2;
  }
  const bool want_fit = std::strcmp(argv[1], "fit") == 0;
  QApplication app(argc, argv);
  const auto shell = vantrel::shell::MakeDesktopShell();
  const vantrel::texts::Catalogue &texts =
      vantrel::texts::CatalogueFor(vantrel::texts::EnvironmentLanguage(std::getenv));
  vantrel::qtview::Window window(*shell, std::filesystem::temp_directory_path(), texts);
  window.show();
  int clipped = 0;
  const auto report = [&clipped](const QWidget &w, const QString &text, int overrun) {
    const QFontInfo face(w.font());
    std::printf("%-12s %-28s %-16s %5.2f pt %s\n", qPrintable(w.objectName()),
                qPrintable("\"" + QString(text).replace('\n', ' ') + "\""),
                qPrintable(face.family()), face.pointSizeF(),
                overrun ? qPrintable(QString("CLIPPED by %1 px").arg(overrun)) : "fits");
    clipped += overrun > 0;
  };
  for (const QLabel *label : window.findChildren<QLabel *>())
    if (!label->text().isEmpty()) report(*label, label->text(), Overrun(*label));
  for (const vantrel::Frame *frame : window.findChildren<vantrel::Frame *>())
    report(*frame, frame->title(), Overrun(*frame, frame->title()));
  // The frame that names the mode, under every mode's caption, whichever
  // the window started in.
  const auto mode_frame = vantrel::layout::kControls[vantrel::layout::kFr2].name;
  const auto *frame = window.findChild<vantrel::Frame *>(QString::fromUtf8(mode_frame));
  if (frame == nullptr) {
    std::printf("no frame %.*s in the window\n", int(mode_frame.size()), mode_frame.data());
    return 1;
  }
  for (const vantrel::Mode &mode : vantrel::kModes) {
    const std::string_view caption = texts[mode.caption];
    const QString title = QString::fromUtf8(caption.data(), qsizetype(caption.size()));
    if (title != frame->title()) report(*frame, title, Overrun(*frame, title));
  }
  for (const auto &control : window.Controls()) {
    if (control.kind != vantrel::layout::Kind::kVerdict) continue;
    const auto *box = window.findChild<QLineEdit *>(QString::fromUtf8(control.name));
    if (box == nullptr) {
      std::printf("no verdict box %.*s in the window\n", int(control.name.size()),
                  control.name.data());
      return 1;
    }
    for (const std::string_view verdict :
         {texts[vantrel::texts::Text::kTrade], texts[vantrel::texts::Text::kDontTrade]}) {
      const QString text = QString::fromUtf8(verdict.data(), qsizetype(verdict.size()));
      report(*box, text, Overrun(*box, text));
    }
  }

  std::printf("%d clipped\n", clipped);
  return (clipped == 0) == want_fit ? 0 : 1;
}
