// The window as a screen reader sees it, through the accessible interfaces
// Qt hands out: roles, names and label relations; text queries on the value
// boxes, which answer at once at every offset; the button labels pressed
// through their action, with the click's handlers and message boxes.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "window/layout.h"
#include "window/qt/window.h"

#include "plan_examples.h"
#include "recording_shell.h"
#include "window_fixture.h"

using Window = vantrel::qtview::Window;
namespace layout = vantrel::layout;

namespace {

// Ends the test program with a message naming the question it was asking
// when one does not come back within the limit, so that a hang fails the
// test rather than blocking it.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock lock(mutex_);
          if (!stop_.wait_for(lock, limit, [this] { return done_; })) {
            std::fprintf(stderr, "FAIL: no answer within %lld s to %s\n",
                         static_cast<long long>(limit.count()), asking_.c_str());
            std::abort();
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    stop_.notify_one();
    thread_.join();
  }
  void Asking(const QString &question) {
    std::lock_guard lock(mutex_);
    asking_ = question.toStdString();
  }

 private:
  std::mutex mutex_;
  std::condition_variable stop_;
  bool done_ = false;
  std::string asking_ = "nothing yet";
  std::thread thread_;  // last: it starts on the members above
};

enum class Side { kBefore, kAt, kAfter };

const char *SideName(Side side) {
  return side == Side::kBefore ? "before" : side == Side::kAt ? "at" : "after";
}

struct Boundary {
  QAccessible::TextBoundaryType type;
  const char *name;
};
constexpr Boundary kBoundaries[] = {
    {QAccessible::CharBoundary, "character"},    {QAccessible::WordBoundary, "word"},
    {QAccessible::SentenceBoundary, "sentence"}, {QAccessible::ParagraphBoundary, "paragraph"},
    {QAccessible::LineBoundary, "line"},         {QAccessible::NoBoundary, "no boundary"},
};

// A piece of text with where it starts and ends.
struct Piece {
  QString text;
  int start, end;
  bool operator==(const Piece &) const = default;
};

Piece Ask(QAccessibleTextInterface *text, Side side, int offset,
          QAccessible::TextBoundaryType type) {
  Piece p{{}, -2, -2};
  switch (side) {
    case Side::kBefore:
      p.text = text->textBeforeOffset(offset, type, &p.start, &p.end);
      break;
    case Side::kAt:
      p.text = text->textAtOffset(offset, type, &p.start, &p.end);
      break;
    case Side::kAfter:
      p.text = text->textAfterOffset(offset, type, &p.start, &p.end);
      break;
  }
  return p;
}

}  // namespace

namespace QTest {
template <>
char *toString(const Piece &p) {
  return qstrdup(qPrintable(QString("\"%1\" [%2, %3)").arg(p.text).arg(p.start).arg(p.end)));
}
}  // namespace QTest

Q_DECLARE_METATYPE(Side)
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

class AccessibleTest : public QObject, vantrel::testing::WindowFixture {
  Q_OBJECT

  QWidget *Find(const char *name) {
    auto *w = window_->findChild<QWidget *>(name);
    if (!w) qFatal("no control %s", name);
    return w;
  }
  QLineEdit *Box(const char *name) { return static_cast<QLineEdit *>(Find(name)); }
  static QAccessibleInterface *Iface(QWidget *w) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (!iface) qFatal("no accessible interface for %s", qPrintable(w->objectName()));
    return iface;
  }
  QAccessibleInterface *Iface(const char *name) { return Iface(Find(name)); }

  void Press(const char *name) {
    QAccessibleActionInterface *action = Iface(name)->actionInterface();
    QVERIFY(action);
    action->doAction(QAccessibleActionInterface::pressAction());
  }

  // The names of the controls related to one by a label relation.
  QStringList Related(const char *name, QAccessible::Relation relation) {
    QStringList names;
    for (const auto &[iface, r] : Iface(name)->relations(relation))
      if (r == relation) names << iface->object()->objectName();
    return names;
  }

  QStringList Texts() {
    QStringList texts;
    for (int box : layout::kBoxControls)
      texts << Box(layout::kControls[static_cast<std::size_t>(box)].name.data())->text();
    return texts;
  }

 private slots:
  void initTestCase() {
    // The offscreen platform has no accessibility bridge; interfaces are
    // made when asked for, as they are for a screen reader's bridge.
    QAccessible::setActive(true);
  }

  void init() { QVERIFY(OpenWindow()); }

  void cleanup() { QVERIFY2(CloseWindow().empty(), "a message box nobody checked"); }

  void rolesAndNames_data() {
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("frmVantrel") << QAccessible::Window << "Vantrel, 4 Decimal Places";
    // The mode, said by the window's name already.
    QTest::newRow("fr2") << QAccessible::Section << "4 Decimal Places";
    QTest::newRow("Frame1") << QAccessible::Grouping << "Chart Points";
    QTest::newRow("Frame2") << QAccessible::Grouping << "Retracement Levels";
    QTest::newRow("Frame3") << QAccessible::Grouping << "Targets";
    QTest::newRow("Frame4") << QAccessible::Grouping << "Potential Returns";
    QTest::newRow("lblCal") << QAccessible::Button << "Calculate";
    QTest::newRow("lblClear") << QAccessible::Button << "Clear";
    QTest::newRow("lblClose") << QAccessible::Button << "Close";
    QTest::newRow("lbl2") << QAccessible::Button << "Switch to 2 Decimal Places";
    QTest::newRow("lbl4") << QAccessible::Button << "Switch to 4 Decimal Places";
    QTest::newRow("Picture1") << QAccessible::Button << "Learn more about Vantrel";
    QTest::newRow("Image1") << QAccessible::Graphic << "Vantrel logo";
    // A caption beside empty boxes is unnamed (captionsNamedByTheirBoxes).
    QTest::newRow("Label4") << QAccessible::StaticText << "";
    QTest::newRow("Label9") << QAccessible::StaticText << "";
    QTest::newRow("Label18") << QAccessible::StaticText << "Trade/No Trade";
    QTest::newRow("txtPA") << QAccessible::EditableText << "Point A";
    QTest::newRow("txtTarget2") << QAccessible::EditableText << "Target 2";
    QTest::newRow("txttrace1") << QAccessible::EditableText << "Retracement 0.382";
    QTest::newRow("txtYN3") << QAccessible::EditableText << "Target 3 verdict";
  }

  void rolesAndNames() {
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    const QByteArray control = QTest::currentDataTag();
    QAccessibleInterface *iface = control == "frmVantrel" ? Iface(window_.get()) : Iface(control);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    if (role == QAccessible::EditableText) {
      QVERIFY(iface->textInterface());
      QVERIFY(iface->editableTextInterface());
      QVERIFY(iface->state().editable);
      QVERIFY(iface->state().focusable);
    }
  }

  // The outer frame is named by the mode it shows, whichever way the mode
  // was switched.
  void frameNameFollowsTheMode() {
    QAccessibleInterface *fr2 = Iface("fr2");
    Press("lbl2");
    QTRY_COMPARE(fr2->text(QAccessible::Name), "2 Decimal Places");
    QTest::mouseClick(Find("lbl4"), Qt::LeftButton);
    QCOMPARE(fr2->text(QAccessible::Name), "4 Decimal Places");
  }

  // Each caption is the label of the boxes it names, as the control table
  // relates them. A box knows its label where one caption says its whole
  // name; a box of the returns grid, named by its row and its column, and
  // a retracement box ("0.382" of "Retracement 0.382") keep their own
  // names, which say more.
  void labelRelations() {
    QCOMPARE(Related("txtPA", QAccessible::Label), QStringList{"Label4"});
    QCOMPARE(Related("txttrace1", QAccessible::Label), QStringList{});
    QCOMPARE(Related("Label9", QAccessible::Labelled), QStringList{"txttrace1"});
    QCOMPARE(Related("Label4", QAccessible::Labelled), QStringList{"txtPA"});
    QCOMPARE(Related("txtRisk1", QAccessible::Label), QStringList{});
    QCOMPARE(Related("Label15", QAccessible::Labelled),
             (QStringList{"txtRisk1", "txtRisk2", "txtRisk3"}));
    QCOMPARE(Related("Label12", QAccessible::Labelled),
             (QStringList{"txtRisk1", "txtRew1", "txtRatio1", "txtYN1"}));
    for (int i = 0; i < layout::kControlCount; ++i) {
      const char *name = layout::kControls[static_cast<std::size_t>(i)].name.data();
      QStringList labels, labelled;
      for (int j = 0; j < layout::kControlCount; ++j) {
        const QString other = layout::kControls[static_cast<std::size_t>(j)].name.data();
        if (layout::IsLabelOf(j, i)) labels << other;
        if (layout::IsLabelOf(i, j)) labelled << other;
      }
      if (labels.size() > 1 ||
          (labels.size() == 1 &&
           layout::kControls[static_cast<std::size_t>(layout::IndexOf(labels[0].toStdString()))]
                   .caption != layout::kControls[static_cast<std::size_t>(i)].accessible))
        labels.clear();
      QCOMPARE(Related(name, QAccessible::Label), labels);
      QCOMPARE(Related(name, QAccessible::Labelled), labelled);
    }
  }

  void textPieces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QAccessible::TextBoundaryType>("type");
    QTest::addColumn<Side>("side");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    const auto row = [](const char *name, const QString &text, QAccessible::TextBoundaryType type,
                        Side side, int offset, const QString &piece, int start, int end) {
      QTest::newRow(name) << text << type << side << offset << piece << start << end;
    };
    const auto kChar = QAccessible::CharBoundary;
    const auto kWord = QAccessible::WordBoundary;
    row("word at the end", "1.2481", kWord, Side::kAt, 6, "1.2481", 0, 6);
    row("word at the end, as -1", "1.2481", kWord, Side::kAt, -1, "1.2481", 0, 6);
    row("sentence at the end", "1.2481", QAccessible::SentenceBoundary, Side::kAt, 6, "1.2481", 0,
        6);
    row("paragraph inside", "3.7", QAccessible::ParagraphBoundary, Side::kAt, 1, "3.7", 0, 3);
    row("line at the start", "3.7", QAccessible::LineBoundary, Side::kAt, 0, "3.7", 0, 3);
    row("no line before", "3.7", QAccessible::LineBoundary, Side::kBefore, 3, "", 0, 0);
    row("no line after", "3.7", QAccessible::LineBoundary, Side::kAfter, 0, "", 3, 3);
    row("character at the start", "1.2481", kChar, Side::kAt, 0, "1", 0, 1);
    row("no character at the end", "1.2481", kChar, Side::kAt, 6, "", 6, 6);
    row("character before the end", "1.2481", kChar, Side::kBefore, 6, "1", 5, 6);
    row("character after", "1.2481", kChar, Side::kAfter, 1, "2", 2, 3);
    row("no character after the last", "1.2481", kChar, Side::kAfter, 5, "", 6, 6);
    row("surrogate pair is one character", "1\U0001F600", kChar, Side::kAt, 2, "\U0001F600", 1, 3);
    row("first word", "Dont Trade", kWord, Side::kAt, 2, "Dont", 0, 4);
    row("blank between words", "Dont Trade", kWord, Side::kAt, 4, " ", 4, 5);
    row("second word", "Dont Trade", kWord, Side::kAt, 5, "Trade", 5, 10);
    row("last word at the end", "Dont Trade", kWord, Side::kAt, 10, "Trade", 5, 10);
    row("before the last word", "Dont Trade", kWord, Side::kBefore, 10, " ", 4, 5);
    row("nothing before the first word", "Dont Trade", kWord, Side::kBefore, 2, "", 0, 0);
    row("after the first word", "Dont Trade", kWord, Side::kAfter, 0, " ", 4, 5);
    row("nothing after the last word", "Dont Trade", kWord, Side::kAfter, 6, "", 10, 10);
    row("blanks at the end are a piece", "5  ", kWord, Side::kAt, 3, "  ", 1, 3);
    row("empty box, word", "", kWord, Side::kAt, 0, "", 0, 0);
    row("empty box, sentence", "", QAccessible::SentenceBoundary, Side::kAt, 0, "", 0, 0);
    row("empty box, character", "", kChar, Side::kBefore, 0, "", 0, 0);
    row("past the end", "3.7", kWord, Side::kAt, 4, "", -1, -1);
    row("before the start", "3.7", kChar, Side::kAt, -3, "", -1, -1);
  }

  void textPieces() {
    QFETCH(QString, text);
    QFETCH(QAccessible::TextBoundaryType, type);
    QFETCH(Side, side);
    QFETCH(int, offset);
    QFETCH(QString, piece);
    QFETCH(int, start);
    QFETCH(int, end);
    Box("txtRew2")->setText(text);
    Watchdog watchdog(std::chrono::seconds(10));
    watchdog.Asking(QString("the text piece \"%1\"").arg(QTest::currentDataTag()));
    QCOMPARE(Ask(Iface("txtRew2")->textInterface(), side, offset, type),
             (Piece{piece, start, end}));
  }

  void everyQueryAnswers_data() {
    QTest::addColumn<QString>("text");
    for (const char *text : {"1.2481", "3.7", "Dont Trade", "", " a  b ", "-.0236"})
      QTest::newRow(text[0] ? text : "empty") << QString(text);
  }

  // Every boundary, on every side of every offset from the start to the
  // end: an answer at once, a piece of the text that fits the offset, and
  // pieces that follow one another without gaps. The attribute run is the
  // whole text wherever it is asked for.
  void everyQueryAnswers() {
    QFETCH(QString, text);
    for (const char *box : {"txtPA", "txtRew2", "txtYN1"}) {
      Box(box)->setText(text);
      if (Box(box)->text() != text) continue;  // the change rule of a point box took it
      QAccessibleTextInterface *iface = Iface(box)->textInterface();
      const int n = static_cast<int>(text.size());
      QCOMPARE(iface->characterCount(), n);
      Watchdog watchdog(std::chrono::seconds(10));
      for (const Boundary &b : kBoundaries) {
        for (int offset = 0; offset <= n; ++offset) {
          Piece pieces[3];
          for (Side side : {Side::kBefore, Side::kAt, Side::kAfter}) {
            const QString question = QString("the %1 %2 offset %3 of \"%4\" in %5")
                                         .arg(b.name, SideName(side))
                                         .arg(offset)
                                         .arg(text, box);
            watchdog.Asking(question);
            const Piece p = Ask(iface, side, offset, b.type);
            QVERIFY2(0 <= p.start && p.start <= p.end && p.end <= n, qPrintable(question));
            QVERIFY2(p.text == text.mid(p.start, p.end - p.start), qPrintable(question));
            pieces[static_cast<int>(side)] = p;
          }
          const Piece &before = pieces[0], &at = pieces[1], &after = pieces[2];
          const QString where = QString("%1 at %2 of \"%3\"").arg(b.name).arg(offset).arg(text);
          QVERIFY2(at.start <= offset && (offset <= at.end || offset == n), qPrintable(where));
          QVERIFY2(at.start == 0 ? before.end == 0 : before.end == at.start, qPrintable(where));
          QVERIFY2(at.end == n ? after.start == n : after.start == at.end, qPrintable(where));
          QVERIFY2(at.start == at.end ? (b.type == QAccessible::CharBoundary || n == 0)
                                      : !at.text.isEmpty(),
                   qPrintable(where));
        }
      }
      for (int offset = 0; offset <= n; ++offset) {
        int start = -2, end = -2;
        iface->attributes(offset, &start, &end);
        QCOMPARE((std::pair{start, end}), (std::pair{0, n}));
      }
    }
  }

  // A box holding 100,000 characters, as pasted: every question of the
  // text interface answers within 50 ms, the extents of the whole text
  // too, which the AT-SPI bridge gathers one character at a time.
  void longTextAnswersAtOnce() {
    const QString text = "1." + QString(99998, '0');  // a number: Point A keeps it
    const int n = static_cast<int>(text.size());
    for (const char *box : {"txtPA", "txtYN2"}) {
      Box(box)->setText(text);
      QCOMPARE(Box(box)->text().size(), text.size());
      QAccessibleTextInterface *t = Iface(box)->textInterface();
      Watchdog watchdog(std::chrono::seconds(20));
      const auto within = [&](const QString &question, const auto &ask) {
        watchdog.Asking(question + " in a box of 100,000 characters");
        QElapsedTimer timer;
        timer.start();
        ask();
        const qint64 ms = timer.elapsed();
        QVERIFY2(ms < 50, qPrintable(QString("%1 in %2: %3 ms").arg(question, box).arg(ms)));
      };
      int start = 0, end = 0;
      within("the character count", [&] { QCOMPARE(t->characterCount(), n); });
      within("the whole text", [&] { QCOMPARE(t->text(0, n), text); });
      within("the attribute run", [&] { t->attributes(n / 2, &start, &end); });
      within("the caret", [&] { t->cursorPosition(); });
      within("the selection", [&] { t->selectionCount(), t->selection(0, &start, &end); });
      for (const Boundary &b : kBoundaries)
        for (int offset : {0, n / 2, n - 1, n})
          for (Side side : {Side::kBefore, Side::kAt, Side::kAfter})
            within(QString("the %1 %2 offset %3").arg(b.name, SideName(side)).arg(offset),
                   [&] { Ask(t, side, offset, b.type); });
      QRect all;
      within("the extents of the whole text", [&] {
        for (int i = 0; i <= n; ++i) all |= t->characterRect(i);
      });
      QVERIFY(all.width() > n);  // every digit is wider than a pixel
      for (int offset : {0, n / 2, n - 1})
        within(QString("the extents of character %1").arg(offset), [&] {
          const QRect rect = t->characterRect(offset);
          QVERIFY(rect.width() > 0 && all.contains(rect));
        });
      within("the offset at a point", [&] { t->offsetAtPoint(all.center()); });
      if (QTest::currentTestFailed()) return;
    }
  }

  // A character's extents are where the box draws it: consecutive, as
  // wide as the font's advance, a surrogate pair drawn at its first half.
  void characterExtents() {
    QLineEdit *box = Box("txtRew1");
    box->setText("1.5\U0001F600");
    QAccessibleTextInterface *t = Iface("txtRew1")->textInterface();
    const QFontMetrics metrics(box->font());
    const QRect one = t->characterRect(0), point = t->characterRect(1), five = t->characterRect(2);
    QCOMPARE(one.width(), metrics.horizontalAdvance('1'));
    QCOMPARE(point.left(), one.right() + 1);
    QCOMPARE(five.left(), point.right() + 1);
    QVERIFY(box->rect().translated(box->mapToGlobal(QPoint(0, 0))).contains(one.topLeft()));
    QCOMPARE(t->characterRect(3).left(), five.right() + 1);
    QCOMPARE(t->characterRect(4).width(), 0);
    QCOMPARE(t->characterRect(5), QRect());
    QCOMPARE(t->characterRect(-1), QRect());
  }

  // A caption beside its boxes is named by its text while one of them
  // holds a text, and unnamed while all are empty, when each says its own
  // name (a screen reader hears of each change: the AT-SPI and Orca tests
  // show it). Column headers keep theirs.
  void captionsNamedByTheirBoxes() {
    QCOMPARE(Iface("Label4")->text(QAccessible::Name), QString());
    QTest::keyClicks(Box("txtPA"), "1");
    QCOMPARE(Iface("Label4")->text(QAccessible::Name), "Point A");
    QCOMPARE(Iface("Label12")->text(QAccessible::Name), QString());
    Box("txtRatio1")->setText("2.6");
    QCOMPARE(Iface("Label12")->text(QAccessible::Name), "Target 1");
    QCOMPARE(Iface("Label15")->text(QAccessible::Name), "Risk");
    Box("txtRatio1")->clear();
    QCOMPARE(Iface("Label12")->text(QAccessible::Name), QString());
  }

  // The focus stays in its box after any button label is pressed, by the
  // mouse or by a screen reader's action, and after a message is closed.
  void focusStaysInItsBox() {
    Box("txtPB")->setFocus();
    QTRY_COMPARE(window_->focusWidget(), Box("txtPB"));
    for (const char *button : {"lblClear", "lbl2", "lbl4", "lblCal"}) {
      QTest::mouseClick(Find(button), Qt::LeftButton);
      QTRY_VERIFY(!QApplication::activeModalWidget());
      QCOMPARE(window_->focusWidget(), Box("txtPB"));
      Press(button);
      QTest::qWait(20);
      QTRY_VERIFY(!QApplication::activeModalWidget());
      QCOMPARE(window_->focusWidget(), Box("txtPB"));
    }
    boxes_->Take();  // the two Missing Values messages
  }

  // The mode, as the window's description and in its name; a chart point
  // has no description, said at every visit.
  void descriptions() {
    for (const char *point : {"txtPA", "txtPB", "txtPC"})
      QCOMPARE(Iface(point)->text(QAccessible::Description), QString());
    QAccessibleInterface *window = Iface(window_.get());
    QCOMPARE(window->text(QAccessible::Description), "4 Decimal Places");
    Press("lbl2");
    QTRY_COMPARE(window->text(QAccessible::Description), "2 Decimal Places");
    QCOMPARE(window->text(QAccessible::Name), "Vantrel, 2 Decimal Places");
  }

  // What the form announces reaches a screen reader as a notification,
  // which the window never shows.
  void announcementsAreNotifications() {
    Press("lblClear");
    QWidget *announcer = nullptr;
    QTRY_VERIFY((announcer = window_->findChild<QWidget *>("announcer")));
    QCOMPARE(Iface(announcer)->role(), QAccessible::Notification);
    QCOMPARE(Iface(announcer)->text(QAccessible::Name), "Cleared");
    QVERIFY(!announcer->isVisible());
    Press("lbl2");
    QTRY_COMPARE(Iface(announcer)->text(QAccessible::Name), "2 Decimal Places: empty");
  }

  // Edits through the editable text (a screen reader's set-text, insert,
  // delete and paste) come in as a paste does: the first line of the text,
  // cut at CR, LF or CR LF, and the point boxes' change rule judges the
  // whole text it leaves.
  void editsGoThroughThePasteRule() {
    QAccessibleInterface *pa = Iface("txtPA");
    QAccessibleEditableTextInterface *edit = pa->editableTextInterface();
    edit->replaceText(0, 0, "1.2\n3");
    QCOMPARE(Box("txtPA")->text(), "1.2");
    edit->insertText(3, "5\r\n7");
    QCOMPARE(Box("txtPA")->text(), "1.25");
    edit->deleteText(0, 2);
    QCOMPARE(Box("txtPA")->text(), "25");
    edit->insertText(99, "x");
    QCOMPARE(Box("txtPA")->text(), "");
    pa->setText(QAccessible::Value, "-5\r9");
    QCOMPARE(Box("txtPA")->text(), "-5");
    edit->replaceText(0, -1, "\n1.5");  // an empty first line: the box emptied
    QCOMPARE(Box("txtPA")->text(), "");
    Iface("txtRatio1")->editableTextInterface()->replaceText(0, -1, "any text\r\nmore");
    QCOMPARE(Box("txtRatio1")->text(), "any text");
  }

  // A button label offers one action, its click; no key, no focus. A
  // hidden switch offers none, as no mouse can reach it.
  void buttonLabelsHavePressOnly() {
    for (const char *name : {"lblCal", "lblClear", "lblClose", "lbl2"}) {
      QAccessibleInterface *iface = Iface(name);
      QCOMPARE(iface->actionInterface()->actionNames(),
               QStringList{QAccessibleActionInterface::pressAction()});
      QVERIFY(iface->actionInterface()
                  ->keyBindingsForAction(QAccessibleActionInterface::pressAction())
                  .isEmpty());
      QVERIFY(!iface->state().focusable);
    }
    QVERIFY(Iface("lbl4")->actionInterface()->actionNames().isEmpty());
    QVERIFY(Iface("Picture1")
                ->actionInterface()
                ->actionNames()
                .contains(QAccessibleActionInterface::pressAction()));
    for (const char *name : {"Label4", "Image1", "fr2"})
      QVERIFY(Iface(name)->actionInterface()->actionNames().isEmpty());
  }

  void pressCalculateShowsThePlan() {
    const auto &e1 = vantrel::testing::kPlanExamples[0];
    QCOMPARE(e1.name, "up_move_empty_C_4");
    for (int i = 0; i < 3; ++i) {
      QLineEdit *point =
          Box(layout::kControls[static_cast<std::size_t>(layout::kBoxControls[i])].name.data());
      point->setFocus();
      QTest::keyClicks(point, e1.typed[static_cast<std::size_t>(i)]);
    }
    Box("txtPB")->setFocus();
    Press("lblCal");
    QStringList expected;
    for (const char *text : e1.shown) expected << text;
    QTRY_COMPARE(Texts(), expected);
    QCOMPARE(window_->focusWidget(), Box("txtPB"));
    QVERIFY(boxes_->Take().empty());
  }

  void pressCalculateChecksThePoints() {
    Press("lblCal");
    std::vector<vantrel::testing::ShownBox> shown;
    QVERIFY(QTest::qWaitFor([&] {
      for (auto &box : boxes_->Take()) shown.push_back(box);
      return !shown.empty();
    }));
    QCOMPARE(shown.size(), 1u);
    QCOMPARE(shown[0].text, "Please enter all three Chart Values");
    QCOMPARE(Texts(), QStringList(vantrel::kBoxCount, QString()));
  }

  void pressSwitchesTheMode() {
    Press("lbl2");
    QTRY_VERIFY(Find("lbl4")->isVisible());
    QVERIFY(!Find("lbl2")->isVisible());
    // The switch just pressed is hidden now: pressing it again does nothing.
    Press("lbl2");
    QTest::qWait(50);
    QVERIFY(Find("lbl4")->isVisible());
  }

  void pressBannerOpensThePage() {
    Press("Picture1");
    QTRY_COMPARE(shell_.finds.size(), 1u);
    const auto shown = boxes_->Take();
    QCOMPARE(shown.size(), 1u);
    QCOMPARE(shown[0].text, "Could not find associated browser");
  }

  void pressCloseCloses() {
    Press("lblClose");
    QTRY_VERIFY(!window_->isVisible());
  }
};

QTEST_MAIN(AccessibleTest)
#include "accessible_test.moc"
