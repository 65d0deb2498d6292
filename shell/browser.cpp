// Web browser backend: the program runs in the browser, so every page opens
// there, in a new tab or window of its own.
#include <cstring>
#include <emscripten.h>
#include <string>
#include <string_view>

#include "shell/shell.h"

namespace vantrel::shell {

namespace {

// Opens `url` in a new browsing context that cannot reach back to this
// page. The new window is asked for with an opener and cut loose at once:
// with "noopener" in the features, window.open gives null whether or not
// it opened anything, and a blocked pop-up could not be told from one that
// opened.
// clang-format off
EM_JS(int, OpenInNewWindow, (const char *url), {
  const opened = window.open(UTF8ToString(url), "_blank");
  if (!opened) return 0;
  opened.opener = null;
  return 1;
});
// clang-format on

class BrowserShell final : public DesktopShell {
 public:
  ResultCode FindExecutable(const char *, const char *, char *result) override {
    constexpr char kBrowser[] = "the web browser";
    std::memcpy(result, kBrowser, sizeof kBrowser);
    return kDone;
  }

  ResultCode ShellExecute(std::uintptr_t, const char *, const char *file, const char *,
                          const char *, int) override {
    return OpenInNewWindow(file) ? kDone : kAccessDenied;  // a blocked pop-up
  }

  bool IsBrowser() const override { return true; }
};

}  // namespace

std::unique_ptr<DesktopShell> MakeDesktopShell() { return std::make_unique<BrowserShell>(); }

// Relative to the page, which the guide goes with: in its folder, its zip
// and its site.
std::string GuideUrl(std::string_view file) { return std::string(file); }

}  // namespace vantrel::shell
