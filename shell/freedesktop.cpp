// Freedesktop backend (Linux and other X11 / Wayland desktops), with GIO:
// the associated program is the default application for the file's content
// type, and a URL opens in the default handler of its scheme. GIO starts
// programs directly from their desktop entries; no shell is involved.
#include <cstdio>
#include <cstring>
#include <gio/gio.h>
#include <memory>

#include "shell/shell.h"

namespace vantrel::shell {

namespace {

template <typename T>
struct GObjectUnref {
  void operator()(T *p) const { g_object_unref(p); }
};
template <typename T>
using GPtr = std::unique_ptr<T, GObjectUnref<T>>;

struct GFreeDeleter {
  void operator()(void *p) const { g_free(p); }
};
using GChars = std::unique_ptr<char, GFreeDeleter>;

class FreedesktopShell final : public DesktopShell {
 public:
  ResultCode FindExecutable(const char *file, const char * /*directory*/, char *result) override {
    result[0] = '\0';
    if (!g_file_test(file, G_FILE_TEST_IS_REGULAR)) return kFileNotFound;

    // The type by the name, then by the first bytes, as the desktop does.
    char head[256];
    gsize length = 0;
    if (FILE *f = std::fopen(file, "rb")) {
      length = std::fread(head, 1, sizeof head, f);
      std::fclose(f);
    }
    GChars type(
        g_content_type_guess(file, reinterpret_cast<const guchar *>(head), length, nullptr));
    GPtr<GAppInfo> app(g_app_info_get_default_for_type(type.get(), FALSE));
    if (!app) return kNoAssociation;

    const char *executable = g_app_info_get_executable(app.get());
    GChars path(executable ? g_find_program_in_path(executable) : nullptr);
    if (!path) return kFileNotFound;
    const std::size_t n = std::strlen(path.get());
    if (n >= kPathChars) return kFileNotFound;  // cannot be told in the buffer
    std::memcpy(result, path.get(), n + 1);
    return kDone;
  }

  ResultCode ShellExecute(std::uintptr_t /*window*/, const char *verb, const char *file,
                          const char * /*parameters*/, const char * /*directory*/,
                          int /*show_command*/) override {
    if (std::strcmp(verb, "open") != 0) return kNoAssociation;
    GError *error = nullptr;
    if (g_app_info_launch_default_for_uri(file, nullptr, &error)) return kDone;
    const bool none = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED) ||
                      g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_FOUND);
    g_error_free(error);
    return none ? kNoAssociation : kFileNotFound;
  }
};

}  // namespace

std::unique_ptr<DesktopShell> MakeDesktopShell() { return std::make_unique<FreedesktopShell>(); }

}  // namespace vantrel::shell
