// The floor for a window that shows text: one window of Vantrel's size with
// a single label, which already pays for Qt's font database.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QLabel window("Vantrel");
  window.setWindowTitle("Bare");
  window.setGeometry(27, 31, 350, 478);
  window.show();
  return app.exec();
}
