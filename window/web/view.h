#pragma once
// The browser view of the window: one page element per control of the
// table, made by the C++ side through a few small JavaScript functions,
// with the page's clicks and inputs forwarded to the form by control and
// box. The page's script keeps no state of its own.

#include <array>
#include <memory>
#include <string>

#include "shell/shell.h"
#include "window/frmvantrel.h"
#include "window/layout.h"
#include "window/texts.h"

namespace vantrel::webview {

// The language the browser asks pages for first, a BCP 47 tag ("de-DE"),
// for texts::CatalogueFor; "" when it names none.
std::string BrowserLanguage();

class Window final : public View {
 public:
  // Takes over the window, the element with id "frmVantrel", and its
  // controls in the page, in the language of `texts` (the page is written
  // in English), loads the form and puts the focus in Point A. One window
  // per page.
  Window(std::unique_ptr<shell::DesktopShell> shell, const texts::Catalogue &texts);
  Window(const Window &) = delete;
  Window &operator=(const Window &) = delete;
  ~Window();

  // The page's events, by index in layout::kControls and in BoxValues.
  void Clicked(int control) { form_.Clicked(control); }
  void Changed(int box) { form_.Changed(box); }
  // A text that comes into a box at once, the page's pending paste: taken
  // by the form's paste rule (FrmVantrel::PastedLine, then TakesPaste) in
  // place of the selection. True when it is all done; false when the
  // browser, `browser_may_insert`, is to put the text in itself, whole.
  bool Paste(int box, bool browser_may_insert);

  std::string Text(int box) const override;
  void SetText(int box, const std::string &text) override;
  void SetBackColor(int box, OleColor color) override;
  void SetVisible(int control, bool visible) override;
  void SetFrameCaption(layout::FrameIndex frame, std::string_view caption) override;
  // Opens the page's dialog and returns at once; see View::ShowMessage.
  void ShowMessage(std::string_view text, std::string_view title, Icon icon) override;
  std::uintptr_t NativeHandle() const override { return 0; }
  void Unload() override;
  void Announce(std::string_view message) override;
  bool StartTimer(int ms) override;
  // The timer of StartTimer has run out.
  void TimerElapsed() { form_.TimerElapsed(); }

 private:
  // Does what the user did in the page's form before the program took it
  // over (`entries` of it, kept by the page's start script), in order,
  // through the handlers that take it now: each edit of a box judged by
  // the change rule as it comes, as when typed key by key, a paste through
  // the page's paste handler, a click or a Tab through theirs.
  void ReplayEarly(int entries);

  std::unique_ptr<shell::DesktopShell> shell_;
  FrmVantrel form_;
};

}  // namespace vantrel::webview
