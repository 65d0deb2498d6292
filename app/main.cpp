#include <filesystem>
#include <system_error>

#include <QApplication>

#include "shell/shell.h"
#include "window/qt/window.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  const auto shell = vantrel::shell::MakeDesktopShell();
  std::error_code no_temp;  // then the browser check finds nothing
  vantrel::qtview::Window window(*shell, std::filesystem::temp_directory_path(no_temp));
  window.show();
  return app.exec();
}
