// The window in each of its languages: every control's caption and
// screen-reader name from the control table dressed in that language, the
// banner drawn with its words, the message boxes and the announcements,
// and the texts Qt itself shows in the window (a message box's button, a
// value box's context menu, the press action), in English exactly as Qt
// words them.
#include <string_view>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "window/layout.h"
#include "window/qt/controls.h"
#include "window/qt/window.h"
#include "window/texts.h"

#include "plan_examples.h"
#include "res/pixels.h"
#include "window_fixture.h"

namespace layout = vantrel::layout;
namespace texts = vantrel::texts;
using texts::Text;
using vantrel::qtview::Q;

class LanguageTest : public QObject, vantrel::testing::WindowFixture {
  Q_OBJECT

  QWidget *Find(const QString &name) {
    auto *w = window_->findChild<QWidget *>(name);
    if (!w) qFatal("no control %s", qPrintable(name));
    return w;
  }
  static QString Name(QWidget *w) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (!iface) qFatal("no accessible interface for %s", qPrintable(w->objectName()));
    return iface->text(QAccessible::Name);
  }

  // The window in the language of the test's row, by the name a desktop
  // gives it.
  const texts::Catalogue &Open() {
    QFETCH(QString, language);
    const texts::Catalogue &texts = texts::CatalogueFor(language.toStdString());
    if (!OpenWindow(texts)) qFatal("the window did not show");
    return texts;
  }

  // ratio_shown_2_4 typed in and calculated.
  void Plan() {
    const auto &e = vantrel::testing::Example("ratio_shown_2_4");
    for (int box = vantrel::kPA; box <= vantrel::kPC; ++box) {
      QWidget *w = Find(Q(layout::kControls[layout::kBoxControls[box]].name));
      w->setFocus();
      QTest::keyClicks(w, e.typed[static_cast<std::size_t>(box)]);
    }
    QTest::mouseClick(Find("lblCal"), Qt::LeftButton);
  }

  // Each row names its language first, as a desktop names it.
  static void LanguageColumn() { QTest::addColumn<QString>("language"); }

 private slots:
  void cleanup() { QVERIFY(CloseWindow().empty()); }

  // Each control shows the caption and has the name that the table gives
  // it in the window's language; the caption labels are named once their
  // boxes hold a plan.
  void controlsComeFromTheTableInTheLanguage_data() {
    LanguageColumn();
    QTest::newRow("English") << "en_US.UTF-8";
    QTest::newRow("German") << "de_DE.UTF-8";
  }
  void controlsComeFromTheTableInTheLanguage() {
    const texts::Catalogue &texts = Open();
    Plan();
    const auto table = layout::Controls(texts);
    for (const layout::Control &c : table) {
      QWidget *w = Find(Q(c.name));
      // The outer frame's caption is the mode, which Load set.
      const QString caption = c.name == "fr2" ? Q(texts[Text::kFourDecimalPlaces]) : Q(c.caption);
      const QString name = c.name == "fr2" ? caption : Q(c.accessible);
      if (auto *frame = qobject_cast<vantrel::Frame *>(w))
        QCOMPARE(frame->title(), caption);
      else if (auto *label = qobject_cast<QLabel *>(w))
        QCOMPARE(label->text(), caption);
      QVERIFY2(Name(w) == name, qPrintable(Q(c.name) + ": " + Name(w) + " is not " + name));
    }
    QCOMPARE(Name(window_.get()), "Vantrel, " + Q(texts[Text::kFourDecimalPlaces]));
    // The banner with the language's words, at the offscreen screen's 1x.
    const vantrel::pictures::Image banner = vantrel::pictures::Banner(1, texts);
    const QImage drawn(reinterpret_cast<const uchar *>(banner.pixels), banner.width, banner.height,
                       qsizetype{banner.width} * 4, QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(qobject_cast<QLabel *>(Find("Picture1"))
                 ->pixmap()
                 .toImage()
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied),
             drawn);
    QCOMPARE(qobject_cast<QLineEdit *>(Find("txtYN1"))->text(), Q(texts[Text::kDontTrade]));
  }

  // What the form announces and the message boxes it shows, in the
  // window's language, and the figures as in English.
  void messagesAndAnnouncementsInTheLanguage_data() {
    LanguageColumn();
    QTest::addColumn<QString>("calculated");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QStringList>("missing");  // its text, title and button
    QTest::addColumn<QStringList>("no_browser");
    QTest::newRow("English") << "en_US.UTF-8"
                             << "Calculated. Target 1 1.3099, ratio 2., Dont Trade. Target 2 "
                                "1.3481, ratio 3.7, Trade. Target 3 1.4099, ratio 6.3, Trade"
                             << "Warning: Browser Not Found"
                             << QStringList{"Please enter all three Chart Values", "Missing Values",
                                            "OK"}
                             << QStringList{"Could not find associated browser",
                                            "Browser Not Found", "OK"};
    QTest::newRow("German") << "de_DE.UTF-8"
                            << "Berechnet. Ziel 1 1.3099, CRV 2., Kein Trade. Ziel 2 1.3481, "
                               "CRV 3.7, Trade. Ziel 3 1.4099, CRV 6.3, Trade"
                            << "Warnung: Browser nicht gefunden"
                            << QStringList{"Bitte alle drei Chartwerte eingeben", "Fehlende Werte",
                                           "OK"}
                            << QStringList{"Kein zugeordneter Browser gefunden",
                                           "Browser nicht gefunden", "OK"};
  }
  void messagesAndAnnouncementsInTheLanguage() {
    QFETCH(QString, calculated);
    QFETCH(QString, warning);
    QFETCH(QStringList, missing);
    QFETCH(QStringList, no_browser);
    Open();
    // Calculate with no points, then the banner with no browser.
    std::vector<vantrel::testing::ShownBox> shown;
    const auto answered = [&](std::size_t n) {
      return QTest::qWaitFor([&] {
        for (auto &box : boxes_->Take()) shown.push_back(box);
        return shown.size() >= n;
      });
    };
    QTest::mouseClick(Find("lblCal"), Qt::LeftButton);
    QVERIFY(answered(1));
    QTest::mouseClick(Find("Picture1"), Qt::LeftButton);
    QVERIFY(answered(2));
    QCOMPARE(shown.size(), 2u);
    QCOMPARE((QStringList{shown[0].text, shown[0].title, shown[0].button}), missing);
    QCOMPARE(shown[0].name, QString());  // no icon, nothing more to say
    QCOMPARE((QStringList{shown[1].text, shown[1].title, shown[1].button}), no_browser);
    QCOMPARE(shown[1].name, warning);

    Plan();
    QWidget *announcer = nullptr;
    QTRY_VERIFY((announcer = window_->findChild<QWidget *>("announcer")));
    QCOMPARE(Name(announcer), calculated);
  }

  // The texts Qt shows in the window: a value box's context menu with its
  // shortcuts, and the press action of a button label as a screen reader
  // names and describes it; its name for programs stays Qt's.
  void qtsOwnTextsInTheLanguage_data() {
    LanguageColumn();
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<QString>("redo");  // Redo's shortcut as the X11 desktops have it
    QTest::addColumn<QStringList>("press");
    QTest::newRow("English")
        << "en_US.UTF-8"
        << QStringList{"&Undo\tCtrl+Z",  "&Redo\tCtrl+Y", "", "Cu&t\tCtrl+X",      "&Copy\tCtrl+C",
                       "&Paste\tCtrl+V", "Delete",        "", "Select All\tCtrl+A"}
        << "Ctrl+Shift+Z" << QStringList{"Press", "Triggers the action"};
    QTest::newRow("German") << "de_DE.UTF-8" << QStringList{"&Rückgängig\tStrg+Z",
                                                            "Wieder&herstellen\tStrg+Y",
                                                            "",
                                                            "&Ausschneiden\tStrg+X",
                                                            "&Kopieren\tStrg+C",
                                                            "Einf&ügen\tStrg+V",
                                                            "Löschen",
                                                            "",
                                                            "Alles auswählen\tStrg+A"}
                            << "Strg+Umschalt+Z" << QStringList{"Drücken", "Löst die Aktion aus"};
  }
  void qtsOwnTextsInTheLanguage() {
    QFETCH(QStringList, menu);
    QFETCH(QString, redo);
    QFETCH(QStringList, press);
    Open();
    QWidget *box = Find("txtPA");
    QContextMenuEvent menu_event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                 box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &menu_event);
    QMenu *shown = nullptr;
    QTRY_VERIFY((shown = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    QStringList items;
    for (const QAction *action : shown->actions()) items << action->text();
    shown->close();
    QCOMPARE(items, menu);
    QCOMPARE(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toString(QKeySequence::NativeText),
             redo);

    QAccessibleActionInterface *action =
        QAccessible::queryAccessibleInterface(Find("lblCal"))->actionInterface();
    QVERIFY(action);
    const QString name = QAccessibleActionInterface::pressAction();
    QCOMPARE(action->actionNames(), QStringList{name});
    QCOMPARE(
        (QStringList{action->localizedActionName(name), action->localizedActionDescription(name)}),
        press);
  }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
