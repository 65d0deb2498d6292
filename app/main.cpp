#include <QApplication>

#include "window/frmvantrel.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  vantrel::FrmVantrel window;
  window.show();
  return app.exec();
}
