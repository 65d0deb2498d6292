// The page's program: the window in the page, which lives as long as the
// page, in the browser's language. main returns at once; the runtime stays
// for the page's events.
#include "shell/shell.h"
#include "window/texts.h"
#include "window/web/view.h"

int main() {
  static vantrel::webview::Window window(
      vantrel::shell::MakeDesktopShell(),
      vantrel::texts::CatalogueFor(vantrel::webview::BrowserLanguage()));
  return 0;
}
