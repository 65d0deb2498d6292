#include <filesystem>
#include <system_error>

#include <QApplication>

#include "shell/shell.h"
#include "window/qt/window.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  // The desktop entry's id: Wayland's app id, by which a desktop finds the
  // window's launcher and icon (on X11 the entry names the window's class).
  QGuiApplication::setDesktopFileName("com.example.Vantrel");
  const auto shell = vantrel::shell::MakeDesktopShell();
  std::error_code no_temp;  // then the browser check finds nothing
  vantrel::qtview::Window window(*shell, std::filesystem::temp_directory_path(no_temp));
  window.show();
  return app.exec();
}
