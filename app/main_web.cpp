// The page's program: the window in the page, which lives as long as the
// page. main returns at once; the runtime stays for the page's events.
#include "shell/shell.h"
#include "window/web/view.h"

int main() {
  static vantrel::webview::Window window(vantrel::shell::MakeDesktopShell());
  return 0;
}
