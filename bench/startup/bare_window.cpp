// The floor for a window that shows text: one window of Vantrel's size
// holding a single label, which already pays for Qt's font database. The
// label is a child sized to its text, as a form's labels are, so the font
// is loaded before the window maps, as Vantrel's are; a label that is
// itself the window, given a size, would put that off until its first paint.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare");
  window.setGeometry(27, 31, 350, 478);
  QLabel label("Vantrel", &window);
  window.show();
  return app.exec();
}
