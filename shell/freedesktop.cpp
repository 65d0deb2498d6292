// Freedesktop backend (Linux and other X11 / Wayland desktops), with GIO:
// the associated program is the default application for the file's content
// type, and a URL opens in the default handler of its scheme. GIO starts
// programs directly from their desktop entries; no shell is involved.
//
// GIO's default for a type falls back to the handlers of the types it
// derives from: for HTML, plain text, so that a text editor would count as
// the program for web pages (and open the guide's source). Only a program
// that handles the type itself is taken.
//
// GIO is loaded on the first call and kept, as the Windows backend does with
// Shell32.dll: only a click on the banner needs it, so start-up does not pay
// for loading and relocating it. A missing library or entry is a failure
// code (SE_ERR_DLLNOTFOUND), not a crash.
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <gio/gio.h>
#include <memory>
#include <string>
#include <string_view>

#include "shell/freedesktop_shell.h"
#include "shell/shell.h"

namespace vantrel::shell {

namespace {

// The GIO entries this backend calls, typed by GIO's own declarations.
struct Gio {
  decltype(&g_content_type_guess) content_type_guess = nullptr;
  decltype(&g_app_info_get_default_for_type) default_for_type = nullptr;
  decltype(&g_app_info_get_recommended_for_type) recommended_for_type = nullptr;
  decltype(&g_app_info_get_default_for_uri_scheme) default_for_uri_scheme = nullptr;
  decltype(&g_app_info_equal) equal = nullptr;
  decltype(&g_app_info_get_supported_types) supported_types = nullptr;
  decltype(&g_content_type_equals) content_type_equals = nullptr;
  decltype(&g_app_info_get_executable) get_executable = nullptr;
  decltype(&g_app_info_launch_default_for_uri) launch_default_for_uri = nullptr;
  decltype(&g_io_error_quark) io_error_quark = nullptr;
  decltype(&g_object_unref) object_unref = nullptr;  // GObject, a dependency of GIO

  bool complete() const {
    return content_type_guess && default_for_type && recommended_for_type &&
           default_for_uri_scheme && equal && supported_types && content_type_equals &&
           get_executable && launch_default_for_uri && io_error_quark && object_unref;
  }
};

template <typename Fn>
void Look(void *library, const char *name, Fn &entry) {
  entry = reinterpret_cast<Fn>(dlsym(library, name));
}

const Gio *Entries() {
  static const Gio entries = [] {
    Gio e;
    if (void *library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL)) {
      Look(library, "g_content_type_guess", e.content_type_guess);
      Look(library, "g_app_info_get_default_for_type", e.default_for_type);
      Look(library, "g_app_info_get_recommended_for_type", e.recommended_for_type);
      Look(library, "g_app_info_get_default_for_uri_scheme", e.default_for_uri_scheme);
      Look(library, "g_app_info_equal", e.equal);
      Look(library, "g_app_info_get_supported_types", e.supported_types);
      Look(library, "g_content_type_equals", e.content_type_equals);
      Look(library, "g_app_info_get_executable", e.get_executable);
      Look(library, "g_app_info_launch_default_for_uri", e.launch_default_for_uri);
      Look(library, "g_io_error_quark", e.io_error_quark);
      Look(library, "g_object_unref", e.object_unref);
    }
    return e;
  }();
  return entries.complete() ? &entries : nullptr;
}

struct GFreeDeleter {
  void operator()(void *p) const { g_free(p); }
};
using GChars = std::unique_ptr<char, GFreeDeleter>;

// The program's path on PATH (a desktop entry may name just its file), or
// nothing.
GChars ProgramPath(const Gio &gio, GAppInfo *app) {
  const char *executable = gio.get_executable(app);
  return GChars(executable ? g_find_program_in_path(executable) : nullptr);
}

// The default program for `type` if it handles that type itself, not only
// a type `type` derives from: its desktop entry lists the type, or the
// desktop's associations (mimeapps.list, the entries' index) give it the
// type. Null otherwise; the caller unrefs it.
GAppInfo *OwnHandler(const Gio &gio, const char *type) {
  GAppInfo *app = gio.default_for_type(type, FALSE);
  if (!app) return nullptr;
  bool handles = false;
  if (const char **listed = gio.supported_types(app))
    for (; *listed && !handles; ++listed) handles = gio.content_type_equals(*listed, type);
  GList *associated = handles ? nullptr : gio.recommended_for_type(type);
  for (GList *i = associated; i && !handles; i = i->next)
    handles = gio.equal(app, static_cast<GAppInfo *>(i->data));
  g_list_free_full(associated, gio.object_unref);
  if (handles) return app;
  gio.object_unref(app);
  return nullptr;
}

class FreedesktopShell final : public DesktopShell {
 public:
  ResultCode FindExecutable(const char *file, const char * /*directory*/, char *result) override {
    result[0] = '\0';
    const Gio *gio = Entries();
    if (!gio) return kDllNotFound;
    if (!g_file_test(file, G_FILE_TEST_IS_REGULAR)) return kFileNotFound;

    // The type by the name, then by the first bytes, as the desktop does.
    char head[256];
    gsize length = 0;
    if (FILE *f = std::fopen(file, "rb")) {
      length = std::fread(head, 1, sizeof head, f);
      std::fclose(f);
    }
    GChars type(
        gio->content_type_guess(file, reinterpret_cast<const guchar *>(head), length, nullptr));
    GAppInfo *app = OwnHandler(*gio, type.get());
    if (!app) return kNoAssociation;
    GChars path = ProgramPath(*gio, app);
    gio->object_unref(app);

    if (!path) return kFileNotFound;
    const std::size_t n = std::strlen(path.get());
    if (n >= kPathChars) return kFileNotFound;  // cannot be told in the buffer
    std::memcpy(result, path.get(), n + 1);
    return kDone;
  }

  ResultCode ShellExecute(std::uintptr_t /*window*/, const char *verb, const char *file,
                          const char * /*parameters*/, const char * /*directory*/,
                          int /*show_command*/) override {
    const Gio *gio = Entries();
    if (!gio) return kDllNotFound;
    if (std::strcmp(verb, "open") != 0) return kNoAssociation;
    GError *error = nullptr;
    if (gio->launch_default_for_uri(file, nullptr, &error)) return kDone;
    const GQuark io = gio->io_error_quark();
    const bool none = g_error_matches(error, io, G_IO_ERROR_NOT_SUPPORTED) ||
                      g_error_matches(error, io, G_IO_ERROR_NOT_FOUND);
    g_error_free(error);
    return none ? kNoAssociation : kFileNotFound;
  }

  bool HasWebAddressHandler(const char *url) override {
    const Gio *gio = Entries();
    GChars scheme(g_uri_parse_scheme(url));
    if (!gio || !scheme) return false;
    if (g_ascii_strcasecmp(scheme.get(), "http") != 0 &&
        g_ascii_strcasecmp(scheme.get(), "https") != 0)
      return false;
    GAppInfo *app = gio->default_for_uri_scheme(scheme.get());
    if (!app) return false;
    const bool found = ProgramPath(*gio, app) != nullptr;
    gio->object_unref(app);
    return found;
  }
};

}  // namespace

std::unique_ptr<DesktopShell> MakeDesktopShell() { return std::make_unique<FreedesktopShell>(); }

std::string GuideUrlBeside(const std::filesystem::path &program, std::string_view file) {
  std::error_code error;
  const auto guide = program.parent_path().parent_path() / "share/doc/vantrel" / file;
  if (!std::filesystem::is_regular_file(guide, error)) return {};
  const auto absolute = std::filesystem::absolute(guide, error);
  if (error) return {};
  gchar *uri = g_filename_to_uri(absolute.c_str(), nullptr, nullptr);
  if (!uri) return {};
  std::string url = uri;
  g_free(uri);
  return url;
}

std::string GuideUrl(std::string_view file) {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    if (auto url = GuideUrlBeside(self, file); !url.empty()) return url;
  }
  // Where the package puts it; the name needs no percent-encoding.
  return VANTREL_GUIDE_FOLDER_URL + std::string(file);
}

}  // namespace vantrel::shell
