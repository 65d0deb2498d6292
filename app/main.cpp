#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <QApplication>

#include "shell/shell.h"
#include "window/qt/window.h"
#include "window/texts.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  // The desktop entry's id: Wayland's app id, by which a desktop finds the
  // window's launcher and icon (on X11 the entry names the window's class).
  QGuiApplication::setDesktopFileName("com.example.Vantrel");
  // The desktop's language, or the one VANTREL_LANG names.
  const auto &texts =
      vantrel::texts::CatalogueFor(vantrel::texts::EnvironmentLanguage(std::getenv));
  const auto shell = vantrel::shell::MakeDesktopShell();
  std::error_code no_temp;  // then the browser check finds nothing
  vantrel::qtview::Window window(*shell, std::filesystem::temp_directory_path(no_temp), texts);
  window.show();
  return app.exec();
}
