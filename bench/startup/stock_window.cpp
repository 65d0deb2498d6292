// Vantrel's window made from stock Qt widgets and nothing else: the same
// controls from the control table, in the same places, with the same texts,
// fonts, colours and pictures, but no form, no screen-reader interfaces, no
// painting of its own and no Tab order. Its start-up is what this window's
// content costs with Qt's widgets as they come, whoever writes the program.
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "window/layout.h"

#include "res/pixels.h"

namespace {

using vantrel::layout::Kind;

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont Font(const vantrel::layout::Font &wanted) {
  QStringList families;
  for (std::string_view name : vantrel::layout::Faces(wanted.face)) families << Q(name);
  QFont font;
  font.setFamilies(families);
  font.setPointSizeF(wanted.points);
  font.setBold(wanted.bold);
  return font;
}

QPixmap Pixmap(const vantrel::pictures::Image &image) {
  return QPixmap::fromImage(QImage(reinterpret_cast<const uchar *>(image.pixels), image.width,
                                   image.height, qsizetype{image.width} * 4,
                                   QImage::Format_ARGB32_Premultiplied));
}

}  // namespace

int main(int argc, char *argv[]) {
  using namespace vantrel;
  QApplication app(argc, argv);
  QApplication::setFont(Font(layout::kWindow.font));
  QWidget window;
  window.setWindowTitle(Q(layout::kWindow.caption));
  window.setGeometry(layout::Px(layout::kWindow.left), layout::Px(layout::kWindow.top),
                     layout::Px(layout::kWindow.width), layout::Px(layout::kWindow.height));
  QHash<QString, QWidget *> by_name{{Q(layout::kWindow.name), &window}};
  for (const layout::Control &c : layout::kControls) {
    QWidget *container = by_name.value(Q(c.container));
    QWidget *w = nullptr;
    switch (c.kind) {
      case Kind::kFrame:
        w = new QGroupBox(Q(c.caption), container);
        break;
      case Kind::kCaption:
      case Kind::kHeader:
      case Kind::kButton: {
        auto *label = new QLabel(Q(c.caption), container);
        label->setAlignment(c.align == layout::Align::kCenter || c.kind == Kind::kButton
                                ? Qt::AlignCenter
                                : Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(c.wraps);
        if (c.border) label->setFrameShape(QFrame::Box);
        w = label;
        break;
      }
      case Kind::kValue:
      case Kind::kVerdict:
        w = new QLineEdit(container);
        break;
      case Kind::kImage:
      case Kind::kPicture: {
        auto *label = new QLabel(container);
        label->setPixmap(Pixmap(c.kind == Kind::kImage ? pictures::Logo(1) : pictures::Banner(1)));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = label;
        break;
      }
    }
    w->setFont(Font(c.font));
    w->setGeometry(layout::Px(c.left), layout::Px(c.top), layout::Px(c.width),
                   layout::Px(c.height));
    if (!c.visible) w->hide();
    by_name.insert(Q(c.name), w);
  }
  window.show();
  return app.exec();
}
