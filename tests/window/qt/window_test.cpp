// The window driven as a user drives it: keys typed one by one, clicks on
// the button labels, message boxes answered.
#include "window/qt/window.h"

#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "window/colours.h"
#include "window/layout.h"
#include "window/qt/controls.h"
#include "window/qt/olecolor.h"

#include "plan_examples.h"
#include "recording_shell.h"
#include "window_fixture.h"

using Window = vantrel::qtview::Window;

namespace {

// The order is a contract: Expected() fills its texts from the example table in this order, reads
// the verdicts at indexes 17 to 19, and badInputPasted() takes index 0 to be Point A.
constexpr const char *kBoxNames[20] = {
    "txtPA",      "txtPB",     "txtPC",     "txttrace1", "txtTrace2", "txtTarget1", "txtTarget2",
    "txtTarget3", "txtRisk1",  "txtRisk2",  "txtRisk3",  "txtRew1",   "txtRew2",    "txtRew3",
    "txtRatio1",  "txtRatio2", "txtRatio3", "txtYN1",    "txtYN2",    "txtYN3"};
// The last three of kBoxNames, in the same order, so that colours line up with texts 17 to 19.
constexpr const char *kVerdicts[3] = {"txtYN1", "txtYN2", "txtYN3"};

// White backs an empty verdict box, light blue the verdict "Trade", red any other verdict.
const QColor kWhite(255, 255, 255);
const QColor kLightBlue(0x80, 0x80, 0xff);
const QColor kRed(255, 0, 0);

// What the value boxes show: twenty texts and three verdict colours.
struct Screen {
  // In the order of kBoxNames.
  QStringList texts;
  // In the order of kVerdicts.
  QList<QColor> colours;
  bool operator==(const Screen &) const = default;
};

}  // namespace

class WindowTest : public QObject, vantrel::testing::WindowFixture {
  Q_OBJECT

 private:
  // Matches on both name and type. A missing control aborts the run through qFatal, so callers use
  // the result without a null check.
  template <typename T = QWidget>
  T *Find(const char *name) {
    auto *w = window_->findChild<T *>(name);
    if (!w) qFatal("no control %s", name);
    return w;
  }
  QLineEdit *Box(const char *name) { return Find<QLineEdit>(name); }

  // Reads the colour from the Base role, the one a line edit paints behind its text.
  Screen Shown() {
    Screen s;
    for (const char *name : kBoxNames) s.texts << Box(name)->text();
    for (const char *name : kVerdicts) s.colours << Box(name)->palette().color(QPalette::Base);
    return s;
  }

  void Click(const char *name) { QTest::mouseClick(Find(name), Qt::LeftButton); }

  // Adds to what the box already holds, since setting the focus this way selects nothing; a case
  // that wants new text clears the box first. The keys arrive one by one, so the change rule runs
  // after each.
  void Type(const char *box, const QString &keys) {
    Box(box)->setFocus();
    QTest::keyClicks(Box(box), keys);
  }

  // An empty string types nothing and leaves that box as it was.
  void TypePoints(const char *a, const char *b, const char *c) {
    Type("txtPA", a);
    Type("txtPB", b);
    Type("txtPC", c);
  }

  // Shows the screen for an example from the shared table.
  static Screen Expected(const vantrel::testing::PlanExample &e) {
    Screen s;
    for (const char *text : e.shown) s.texts << text;
    // The table holds no colours; they follow from the verdict text.
    for (int i = 17; i < 20; ++i) s.colours << (s.texts[i] == "Trade" ? kLightBlue : kRed);
    return s;
  }

  static const vantrel::testing::PlanExample &Example(const QByteArray &name) {
    return vantrel::testing::Example(name.toStdString());
  }

  // The screen of a mode that holds no plan: no text anywhere and white verdict boxes.
  static Screen Empty() { return {QStringList(20, QString()), {kWhite, kWhite, kWhite}}; }

 private slots:
  void init() { QVERIFY(OpenWindow()); }

  // CloseWindow() hands back the boxes no case took, so an unexpected message fails the case even
  // if it never looked for one.
  void cleanup() { QVERIFY2(CloseWindow().empty(), "a message box nobody checked"); }

  void startUpState() {
    QCOMPARE(window_->objectName(), "frmVantrel");
    QCOMPARE(window_->windowTitle(), "Vantrel");
    QCOMPARE(Find<vantrel::Frame>("fr2")->title(), "4 Decimal Places");
    // Only the label leading to the other mode is visible: the window starts with 4 decimals, so
    // it offers lbl2.
    QVERIFY(Find("lbl2")->isVisible());
    QVERIFY(!Find("lbl4")->isVisible());
    QCOMPARE(Shown(), Empty());
    QCOMPARE(window_->focusWidget(), Box("txtPA"));
    QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!window_->windowIcon().isNull());
  }

  // The names are keys into the shared example table and also serve as the row names.
  void typedExamples_data() {
    QTest::addColumn<QByteArray>("example");
    for (const char *e :
         {"up_move_empty_C_4", "up_move_empty_C_2", "down_move_4", "ratio_shown_2_4",
          "same_prices_2", "A_equals_B_4", "points_rendered_first_2", "negative_ratios_4"})
      QTest::newRow(e) << QByteArray(e);
  }

  void typedExamples() {
    QFETCH(QByteArray, example);
    const auto &e = Example(example);
    // A fresh window is in the 4-decimal mode, so only the 2-decimal examples need the switch, and
    // it must come before the typing because a switch replaces the boxes.
    if (e.two_decimals) Click("lbl2");
    TypePoints(e.typed[0], e.typed[1], e.typed[2]);
    Click("lblCal");
    QCOMPARE(Shown(), Expected(e));
    QVERIFY(boxes_->Take().empty());
  }

  // The rule looks at the whole text after every key and empties the box when it is not a number.
  // In "12a3" the "a" wipes "12a", then "3" starts afresh. A "-" or "." typed first is wiped at
  // once, which is why "-5" ends as "5".
  void changeRuleTyped_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter empties") << "a"
                                    << "";
    QTest::newRow("digits then letter empties") << "12a"
                                                << "";
    QTest::newRow("digits after the letter stay") << "12a3"
                                                  << "3";
    QTest::newRow("minus then five") << "-5"
                                     << "5";
    QTest::newRow("point then five") << ".5"
                                     << "5";
    QTest::newRow("leading zero") << "0.5"
                                  << "0.5";
    QTest::newRow("trailing point") << "1."
                                    << "1.";
    QTest::newRow("second point empties") << "1.2."
                                          << "";
    QTest::newRow("blank empties") << "1 "
                                   << "";
    QTest::newRow("plus empties") << "+"
                                  << "";
    // The comma wipes "1,", so only the "5" typed after it remains.
    QTest::newRow("comma empties") << "1,5"
                                   << "5";
  }

  void changeRuleTyped() {
    QFETCH(QString, keys);
    QFETCH(QString, text);
    // All three Point boxes must keep the same rule.
    for (const char *name : {"txtPA", "txtPB", "txtPC"}) {
      Type(name, keys);
      QCOMPARE(Box(name)->text(), text);
    }
  }

  // A paste is a single change, so the rule first sees "-5" complete and keeps it, where typing
  // the same keys would lose the sign.
  void changeRulePasted() {
    QApplication::clipboard()->setText("-5");
    Box("txtPA")->setFocus();
    QTest::keyClick(Box("txtPA"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Box("txtPA")->text(), "-5");
    // A sign put in front of typed digits stays.
    Type("txtPB", "5");
    // With the cursor moved to the front, the minus makes "5" into "-5" in one step and the text
    // is a number throughout.
    QTest::keyClick(Box("txtPB"), Qt::Key_Home);
    QTest::keyClick(Box("txtPB"), Qt::Key_Minus);
    QCOMPARE(Box("txtPB")->text(), "-5");
    QApplication::clipboard()->setText("1.2x");
    Box("txtPC")->setFocus();
    QTest::keyClick(Box("txtPC"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Box("txtPC")->text(), "");
  }

  // Texts no trader types, pasted: each leaves the box empty or numeric
  // and touches no other box.
  void badInputPasted_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    // 1,048,576 sevens after the point: long, but a value below 1, so it must stay in full. The
    // same digits without "0." are beyond the range of a double and must be emptied.
    const QString megabyte = "0." + QString(1 << 20, '7');
    QTest::newRow("a megabyte of decimals") << megabyte << megabyte;
    QTest::newRow("a megabyte of whole digits") << QString(1 << 20, '7') << "";  // too large
    QTest::newRow("a megabyte and a letter") << megabyte + "x"
                                             << "";
    QTest::newRow("400 digits") << QString(400, '9') << "";  // too large for a number
    QTest::newRow("400 decimals") << "0." + QString(400, '3') << "0." + QString(400, '3');
    // Only the digits 0 to 9 count, though Unicode classes these as digits as well.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١٢") << "";
    QTest::newRow("full-width digits") << QString::fromUtf8("１２") << "";
    QTest::newRow("right-to-left mark") << QString::fromUtf8("‏12") << "";
    QTest::newRow("control characters") << QString("1	2") << "";
    QTest::newRow("NUL") << QString(QChar(0)) + "5"
                         << "";
    // Refused although common number parsers would read it as 100000.
    QTest::newRow("exponent") << "1e5"
                              << "";
    // As a single-line Windows edit box takes a paste: up to the first line break.
    QTest::newRow("line feed after") << "1.2345\n"
                                     << "1.2345";
    QTest::newRow("CR LF after") << "1.2345\r\n"
                                 << "1.2345";
    QTest::newRow("CR after") << "1.2345\r"
                              << "1.2345";
    // The text is cut at the first line break before the rule sees it: "1.2\n3" becomes "1.2", and
    // a break in front leaves nothing.
    QTest::newRow("line feed between") << "1.2\n3"
                                       << "1.2";
    QTest::newRow("line feed first") << "\n1.2"
                                     << "";
    QTest::newRow("minus, line feed after") << "-5\n"
                                            << "-5";
    // Cutting off the line break must not spare the text from the range check.
    QTest::newRow("a megabyte, line feed after") << QString(1 << 20, '7') + "\n"
                                                 << "";
    QTest::newRow("a megabyte of decimals, line feed after") << megabyte + "\n" << megabyte;
  }

  void badInputPasted() {
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    // Gives another box some content, so that the comparison below would notice if the paste
    // disturbed it.
    Type("txtPB", "1.3");
    const Screen before = Shown();
    QApplication::clipboard()->setText(pasted);
    Box("txtPA")->setFocus();
    QTest::keyClick(Box("txtPA"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Box("txtPA")->text(), text);
    Screen after = Shown();
    // Point A is the one box allowed to differ. It was empty in the snapshot before, so blanking
    // it here leaves the other nineteen texts and the colours to compare.
    after.texts[0] = QString();
    QCOMPARE(after, before);
    // Still responsive: a plan from a short entry.
    Box("txtPA")->clear();
    Type("txtPA", "1.2");
    Click("lblCal");
    // Points 1.2 and 1.3 with C empty make a full plan, so a ratio here shows that both the rule
    // and the calculation still work after the paste.
    QCOMPARE(Box("txtRatio3")->text(), "6.9");
  }

  // Every way a text comes into a box from outside, each with the same
  // paste rule: the first line of the text (cut at CR, LF or CR LF), in
  // place of the selection or, for a drop, of the whole text; a text the
  // change rule would empty empties the box. A clipboard without text (an
  // image on it, or nothing) leaves the box and its selection as they
  // were, and a drop that carries no text is refused. A drop is a copy,
  // whatever the source offers. A middle click is tested where the desktop
  // has a selection to paste (under X: tests/app/paste_test.sh).
  void everyWayInTakesThePasteRule_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QVariant>("clip");  // a text, or an image: no text
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("start");  // the selection, or -1 for the cursor at the end
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    const QVariant image = QImage(8, 8, QImage::Format_RGB32);
    for (const char *way : {"Ctrl+V", "Shift+Insert", "menu", "drop"}) {
      const bool drop = QByteArray(way) == "drop";  // in place of the whole text
      const auto row = [way](const char *name) -> QTestData & {
        return QTest::newRow(qPrintable(QString("%1, %2").arg(way, name))) << QString(way);
      };
      row("LF between") << QVariant("1.2\n3") << "" << -1 << 0 << "1.2"
                        << "";
      row("CR LF, over a selection")
          << QVariant("5\r\n") << "1.2345" << 3 << 2 << (drop ? "5" : "1.255") << "";
      row("CR") << QVariant("5\r9") << "1." << -1 << 0 << (drop ? "5" : "1.5") << "";
      row("LF, into a number") << QVariant("1.2\n3") << "1.5" << -1 << 0 << (drop ? "1.2" : "")
                               << "";
      row("not a number") << QVariant("1.2x\n3") << "1.5" << -1 << 0 << ""
                          << "";
      row("an image") << image << "1.2345" << 3 << 2 << "1.2345"
                      << "34";
      row("an empty text") << QVariant("") << "1.2345" << 3 << 2 << "1.2345"
                           << "34";
    }
    if (QApplication::clipboard()->supportsSelection())
      QTest::newRow("middle click, LF")
          << QString("middle") << QVariant("1.2\n3") << "" << -1 << 0 << "1.2"
          << "";
  }

  void everyWayInTakesThePasteRule() {
    QFETCH(QString, way);
    QFETCH(QVariant, clip);
    QFETCH(QString, before);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    auto *box = Find<vantrel::ValueBox>("txtPA");
    Type("txtPA", before);
    if (start >= 0) box->setSelection(start, length);
    auto *data = new QMimeData;
    if (clip.typeId() == QMetaType::QString)
      data->setText(clip.toString());
    else
      data->setImageData(clip);
    const Screen others = [&] {
      Screen s = Shown();
      s.texts[0].clear();
      return s;
    }();

    if (way == "drop") {
      // Offered as a move, which the box takes as a copy.
      const QPoint at(box->width() - 3, box->height() / 2);
      QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
      enter.setDropAction(Qt::MoveAction);
      QApplication::sendEvent(box, &enter);
      QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
      drop.setDropAction(Qt::MoveAction);
      QApplication::sendEvent(box, &drop);
      const bool carries_text = !data->text().isEmpty();
      QCOMPARE(enter.isAccepted(), carries_text);
      QCOMPARE(drop.isAccepted(), carries_text);
      if (carries_text) QCOMPARE(drop.dropAction(), Qt::CopyAction);
      delete data;
    } else {
      QApplication::clipboard()->setMimeData(
          data, way.startsWith("middle") ? QClipboard::Selection : QClipboard::Clipboard);
      box->setFocus();
      if (way == "Ctrl+V") QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      if (way == "Shift+Insert") QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
      if (way.startsWith("middle")) QTest::mouseClick(box, Qt::MiddleButton);
      if (way == "menu") {
        // The menu's Paste, found by its text as a user finds it.
        QContextMenuEvent menu_event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                     box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &menu_event);
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QAction *paste = nullptr;
        for (QAction *action : menu->actions())
          if (action->text().startsWith("&Paste")) paste = action;
        QVERIFY(paste);
        // Offered only with a text to paste; triggered all the same, as a
        // clipboard may change while the menu is open.
        QCOMPARE(paste->isEnabled(), !QApplication::clipboard()->text().isEmpty());
        paste->trigger();
        menu->close();
      }
    }
    QCOMPARE(box->text(), text);
    QCOMPARE(box->selectedText(), selected);
    Screen after = Shown();
    after.texts[0].clear();
    QCOMPARE(after, others);
    QVERIFY(boxes_->Take().empty());
  }

  // As in a Windows edit box, Alt with a key that types types nothing, in
  // a Point box (whose change rule would empty it) as in a result box.
  void altWithALetterTypesNothing_data() {
    // Keys and modifiers travel as plain ints and are cast back to Qt's types in the test.
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("held");
    const QList<int> cx{Qt::Key_C, Qt::Key_X};
    QTest::newRow("Alt+C in Point B")
        << QByteArray("txtPB") << "1.3" << QList<int>{Qt::Key_C} << int(Qt::AltModifier);
    QTest::newRow("Alt+C, Alt+X in a ratio box")
        << QByteArray("txtRatio2") << "" << cx << int(Qt::AltModifier);
    QTest::newRow("Alt+5 in Point A")
        << QByteArray("txtPA") << "1" << QList<int>{Qt::Key_5} << int(Qt::AltModifier);
    QTest::newRow("Alt+Shift+C in a verdict box")
        << QByteArray("txtYN2") << "x" << QList<int>{Qt::Key_C}
        << int(Qt::AltModifier | Qt::ShiftModifier);
  }

  // Compares the whole screen around the Alt keys. In Point B a "c" that got through would show as
  // an empty box, in a result box as an added letter.
  void altWithALetterTypesNothing() {
    QFETCH(QByteArray, box);
    QFETCH(QString, before);
    QFETCH(QList<int>, keys);
    QFETCH(int, held);
    Type(box, before);
    const Screen shown = Shown();
    for (const int key : keys)
      QTest::keyClick(Box(box), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(held));
    QCOMPARE(Shown(), shown);
    // The box still types, and its rule still holds.
    Type(box, "7");
    // "1.3" must become "1.37": the text and the cursor are where they were before the Alt keys.
    QCOMPARE(Box(box)->text(), before + "7");
    QVERIFY(boxes_->Take().empty());
  }

  void changeRuleRunsOncePerChange() {
    Type("txtPA", "5");
    // Connected after the "5" is typed, so only the changes made from here on are counted.
    QSignalSpy changes(Box("txtPA"), &QLineEdit::textChanged);
    QTest::keyClick(Box("txtPA"), Qt::Key_Backspace);
    QCOMPARE(changes.count(), 1);  // emptying the empty box raises nothing
    Type("txtPA", "12");
    // Drops the signals for "1" and "12", leaving the ones the letter causes.
    changes.clear();
    QTest::keyClick(Box("txtPA"), Qt::Key_A);
    // "12a", and nested inside its handling the "" (which the spy, connected
    // after the rule, sees first).
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).toString(), "");
    QCOMPARE(changes.at(1).at(0).toString(), "12a");
    QCOMPARE(Box("txtPA")->text(), "");
  }

  // The result boxes can be edited and have no change rule, so letters stay.
  void resultBoxesAcceptAnyTyping() {
    Type("txtRatio2", "abc");
    QCOMPARE(Box("txtRatio2")->text(), "abc");
    Type("txtYN3", "x");
    QCOMPARE(Box("txtYN3")->text(), "x");
  }

  // Point C has no row: left empty it is not a missing value, as the plan that missingValues()
  // sets up first shows.
  void missingValues_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("A empty") << ""
                             << "1.3";
    QTest::newRow("B empty") << "1.2"
                             << "";
    QTest::newRow("both empty") << ""
                                << "";
  }

  void missingValues() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    // A plan on screen and held, then the points changed.
    TypePoints("1.2", "1.3", "");
    Click("lblCal");
    Box("txtPA")->clear();
    Box("txtPB")->clear();
    Type("txtPA", a);
    Type("txtPB", b);
    // Taken after the points are changed and before the second click, so it proves that a refused
    // calculation leaves the screen alone.
    const Screen before = Shown();
    Click("lblCal");
    const auto shown = boxes_->Take();
    QCOMPARE(shown.size(), 1u);
    QCOMPARE(shown[0].text, "Please enter all three Chart Values");
    QCOMPARE(shown[0].title, "Missing Values");
    QCOMPARE(shown[0].icon, QMessageBox::NoIcon);
    QVERIFY(shown[0].ok_only);
    QVERIFY(!shown[0].min_or_max);
    QCOMPARE(Shown(), before);
    // Nothing was held: the held plan is still the first one.
    Click("lbl2");
    Click("lbl4");
    QCOMPARE(Shown(), Expected(Example("up_move_empty_C_4")));
  }

  // Each mode holds its own last calculated plan, and a switch shows the held plan of the mode it
  // enters. What was typed or edited since the last calculation is not part of it.
  void heldValuesAcrossSwitches() {
    const Screen e1 = Expected(Example("up_move_empty_C_4"));
    TypePoints("1.2", "1.3", "");
    Click("lblCal");
    Click("lbl2");
    QCOMPARE(Find<vantrel::Frame>("fr2")->title(), "2 Decimal Places");
    QVERIFY(Find("lbl4")->isVisible());
    QVERIFY(!Find("lbl2")->isVisible());
    // The two labels share one place, so the switch is always clicked at the same spot.
    QCOMPARE(Find("lbl4")->geometry(), Find("lbl2")->geometry());
    QCOMPARE(Shown(), Empty());  // nothing recalculated
    Click("lbl4");
    QCOMPARE(Shown(), e1);  // colours included

    // Typed but not calculated: lost on a switch.
    Box("txtPA")->clear();
    Type("txtPA", "7");
    // A result edited by hand: the held copy comes back.
    Box("txtRew2")->setText("edited");
    Click("lbl2");
    Click("lbl4");
    QCOMPARE(Shown(), e1);
  }

  void clearEmptiesOnlyTheCurrentMode() {
    TypePoints("1.2", "1.3", "");
    Click("lblCal");  // up_move_empty_C_4, held in the 4-decimal mode
    Click("lbl2");
    // The switch has already emptied the boxes, as this mode holds nothing yet, so the points need
    // no clearing first.
    TypePoints("1.2", "1.3", "");
    Click("lblCal");  // up_move_empty_C_2, held in the 2-decimal mode
    QCOMPARE(Shown(), Expected(Example("up_move_empty_C_2")));
    Click("lblClear");
    QCOMPARE(Shown(), Empty());
    // Clear works on the held plan too, not just on the screen: the 4-decimal plan comes back
    // untouched, while the 2-decimal mode stays empty on return.
    Click("lbl4");
    QCOMPARE(Shown(), Expected(Example("up_move_empty_C_4")));
    Click("lbl2");
    QCOMPARE(Shown(), Empty());
  }

  void tooLargeToCalculate() {
    TypePoints("1", "2", "");
    Click("lblCal");  // a plan held
    // 1 followed by 308 zeros, 10^308, still fits a double, whose limit is about 1.8 * 10^308, so
    // the change rule keeps it. The move from -10^308 to 10^308 is 2 * 10^308 and overflows.
    const QString big = "1" + QString(308, '0');
    Box("txtPA")->clear();
    Box("txtPB")->clear();
    Type("txtPA", big);
    // The minus goes in last, since typed first it would be wiped as not a number.
    QTest::keyClick(Box("txtPA"), Qt::Key_Home);
    QTest::keyClick(Box("txtPA"), Qt::Key_Minus);
    Type("txtPB", big);
    Click("lblCal");
    const auto shown = boxes_->Take();
    QCOMPARE(shown.size(), 1u);
    QCOMPARE(shown[0].icon, QMessageBox::Warning);
    QVERIFY(shown[0].text.contains("too large"));
    QVERIFY(!shown[0].min_or_max);
    // The points were rendered before the move overflowed; nothing later moved.
    QCOMPARE(Box("txtPA")->text(), "-" + big + ".");
    // Still the value from the plan of 1 and 2.
    QCOMPARE(Box("txttrace1")->text(), "1.618");
    // The switch and return drop the half-updated screen and bring back the held plan, where Point
    // A shows as "1.".
    Click("lbl2");
    Click("lbl4");
    QCOMPARE(Box("txtPA")->text(), "1.");  // the earlier plan is still held
  }

  // 21 stops, with txtPA repeated at the end to prove that Tab wraps round. The third box of a
  // group comes before the second in places; that is the order to keep. Labels and frames take no
  // part.
  void tabOrder() {
    const QStringList order = {"txtPA",      "txtPB",      "txtPC",      "txttrace1", "txtTrace2",
                               "txtTarget1", "txtTarget3", "txtTarget2", "txtRisk2",  "txtRisk3",
                               "txtRisk1",   "txtRew1",    "txtRew3",    "txtRew2",   "txtRatio1",
                               "txtRatio3",  "txtRatio2",  "txtYN1",     "txtYN3",    "txtYN2",
                               "Picture1",   "txtPA"};
    QStringList forward{window_->focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(window_->focusWidget(), Qt::Key_Tab);
      forward << window_->focusWidget()->objectName();
    }
    // Leaves the focus back on txtPA, where the backward walk has to start.
    QCOMPARE(forward, order);
    QStringList backward{window_->focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(window_->focusWidget(), Qt::Key_Backtab);
      backward << window_->focusWidget()->objectName();
    }
    // Going back visits the same stops in the opposite order, so the reversed list must equal the
    // forward one.
    std::reverse(backward.begin(), backward.end());
    QCOMPARE(backward, order);
  }

  // Every widget where the control table puts it, in pixels at 96 dpi.
  void layout() {
    for (const auto &c : vantrel::layout::kControls) {
      // The table's name is a pointer and a length, so it is copied by size instead of being read
      // up to a terminating NUL.
      const QString name = QString::fromUtf8(c.name.data(), static_cast<qsizetype>(c.name.size()));
      QWidget *w = Find(qPrintable(name));
      QCOMPARE(w->parentWidget()->objectName().toStdString(), c.container);
      // The table is in twips, 1440 to the inch, so at 96 dpi 15 of them make one pixel. Positions
      // are relative to the parent, so the container has to match as well.
      QCOMPARE(w->geometry(), QRect(c.left / 15, c.top / 15, c.width / 15, c.height / 15));
    }
  }

  void windowGeometry() {
    // geometry() leaves out the title bar and borders, so the numbers hold whatever frame the
    // desktop draws.
    QCOMPARE(window_->geometry(), QRect(27, 31, 350, 478));
    // Resizing moves nothing inside.
    const QRect before = Find("Frame4")->geometry();
    window_->resize(500, 600);
    QCOMPARE(Find("Frame4")->geometry(), before);
    QCOMPARE(Find("fr2")->geometry(), QRect(8, 8, 337, 417));
  }

  void controlKinds() {
    for (const char *name : {"lblCal", "lblClear", "lblClose", "lbl2", "lbl4"}) {
      QWidget *w = Find(name);
      // These labels act as buttons but never take the focus, so a click leaves it in the box
      // being typed in.
      QCOMPARE(w->focusPolicy(), Qt::NoFocus);
      QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
      QCOMPARE(w->palette().color(QPalette::Window), QColor(0xe0, 0xe0, 0xe0));
    }
    QCOMPARE(Find("Picture1")->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(Find<QLabel>("Image1")->pixmap().size(), QSize(70, 84));
    QCOMPARE(Find<QLabel>("Picture1")->pixmap().size(), QSize(340, 44));
    QCOMPARE(Find<QLabel>("Label15")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(Find<vantrel::Frame>("fr2")->palette().color(QPalette::WindowText), kLightBlue);
    QCOMPARE(Find<vantrel::Frame>("Frame3")->palette().color(QPalette::WindowText),
             QColor(0, 0, 255));
    for (const char *name : kBoxNames) {
      QVERIFY(!Box(name)->isReadOnly());
      QVERIFY(!Box(name)->accessibleName().isEmpty());
      // Only the three verdict boxes are bold.
      QCOMPARE(Box(name)->font().bold(), QByteArray(name).startsWith("txtYN"));
    }
    QCOMPARE(Box("txtRew2")->accessibleName(), "Target 2 reward");
  }

  // The banner shows that it has the focus, as the page's does: a dotted
  // line a pixel inside the picture (its shown part: 337 x 44), every other
  // pixel of it changed, and nothing else; gone with the focus.
  void bannerShowsItsFocus() {
    QWidget *banner = Find("Picture1");
    const QImage plain = banner->grab().toImage();
    QTest::keyClick(Box("txtPA"), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), banner);
    const QImage focused = banner->grab().toImage();
    const QRect line(1, 1, 335, 42);
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
      for (int x = 0; x < plain.width(); ++x) {
        if (plain.pixel(x, y) == focused.pixel(x, y)) continue;
        ++changed;
        const bool on_line =
            (x == line.left() || x == line.right() || y == line.top() || y == line.bottom()) &&
            line.contains(x, y);
        QVERIFY2(on_line, qPrintable(QString("pixel %1,%2 changed").arg(x).arg(y)));
      }
    // Dotted: along the top, every other pixel from the first.
    for (int x = line.left(); x <= line.right(); ++x)
      QCOMPARE(plain.pixel(x, line.top()) != focused.pixel(x, line.top()),
               (x - line.left()) % 2 == 0);
    QVERIFY(changed > 0);
    QTest::keyClick(banner, Qt::Key_Tab);
    QCOMPARE(banner->grab().toImage(), plain);
  }

  // Each frame as drawn: a grey line (#a0a0a0) with a white one below and
  // right of it, from the middle of the caption's line down, and the
  // caption set into the top edge 8 px in, the line stopping a pixel clear
  // of the caption's text on either side, as on the page.
  void framesAsDrawn() {
    const QRgb grey = 0xa0a0a0, white = 0xffffff;
    for (const char *name : {"fr2", "Frame1", "Frame2", "Frame3", "Frame4"}) {
      auto *frame = Find<vantrel::Frame>(name);
      const QImage image = frame->grab().toImage();
      const QFontMetrics metrics = frame->fontMetrics();
      const int right = image.width() - 1, bottom = image.height() - 1;
      const int top = metrics.height() / 2;
      const int caption_end = 8 + metrics.horizontalAdvance(frame->title()) + 2;
      QStringList wrong;
      const auto expect = [&](int x, int y, QRgb want, bool is = true) {
        const QRgb seen = image.pixel(x, y) & 0xffffff;
        if ((seen == want) != is)
          wrong << QString("%1,%2 #%3").arg(x).arg(y).arg(seen, 6, 16, QChar('0'));
      };
      // The two corners where the white line crosses the grey one may be
      // drawn either way (the page draws them grey).
      const auto corner = [&](int x, int y) {
        return (x == right - 1 && y == top + 1) || (x == 1 && y == bottom - 1);
      };
      for (int y = top; y < bottom; ++y) {
        expect(0, y, grey);
        if (!corner(right - 1, y)) expect(right - 1, y, grey);
        expect(right, y + 1, white);
      }
      for (int x = 0; x < right; ++x) {
        if (!corner(x, bottom - 1)) expect(x, bottom - 1, grey);
        expect(x + 1, bottom, white);
        // Along the top, no grey where the caption is set in.
        const bool line = x < 8 || x >= caption_end;
        expect(x, top, grey, line);
        if (line && x > 0) expect(x, top + 1, white);
      }
      QVERIFY2(wrong.isEmpty(),
               qPrintable(QString(name) + " pixels not as drawn: " + wrong.mid(0, 8).join(", ")));
    }
  }

  void fonts_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::newRow("fr2") << "Arial" << 8.25 << true;
    QTest::newRow("Frame4") << "MS Sans Serif" << 8.25 << true;
    QTest::newRow("Label15") << "Arial" << 8.25 << true;
    QTest::newRow("lblCal") << "Arial" << 9.75 << true;
    QTest::newRow("lbl2") << "Arial" << 8.25 << true;
    QTest::newRow("txtPA") << "MS Sans Serif" << 8.25 << false;
    QTest::newRow("txtYN3") << "Arial" << 8.25 << true;
  }

  // The Windows face where it is installed, else one with the same metrics.
  void fonts() {
    QFETCH(QString, face);
    QFETCH(double, points);
    QFETCH(bool, bold);
    // The row name doubles as the name of the control to look up.
    const QFont font = Find(QTest::currentDataTag())->font();
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(font.bold(), bold);
    QStringList faces = {face, "Liberation Sans", "Arimo"};
    if (face == "MS Sans Serif") faces.insert(1, "Microsoft Sans Serif");
    // font() gives the face that was asked for; QFontInfo gives the one actually used, which
    // depends on what is installed.
    const QString shown = QFontInfo(font).family();
    QVERIFY2(faces.contains(shown), qPrintable(shown));
  }

  // The desktop's palette changes while the window is open, a plan on
  // screen: on the dark one every text reads 4.5:1 on its back; back on
  // the light one, every colour is as laid out again.
  void coloursFollowTheDesktop() {
    // This Point C gives verdicts of both kinds, so both verdict colours are put through the dark
    // palette.
    TypePoints("1.2", "1.3", "1.2481");
    Click("lblCal");  // red and light blue verdicts
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    for (const auto role : {QPalette::Window, QPalette::Button}) dark.setColor(role, "#353535");
    dark.setColor(QPalette::Base, "#2a2a2a");
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      dark.setColor(role, Qt::white);
    QApplication::setPalette(dark);
    for (const auto &c : vantrel::layout::kControls) {
      // These show pictures and have no text to measure.
      if (c.kind == vantrel::layout::Kind::kImage || c.kind == vantrel::layout::Kind::kPicture)
        continue;
      const QPalette p = Find(std::string(c.name).c_str())->palette();
      // Value boxes paint Text on Base, the other controls WindowText on Window; measuring the
      // wrong pair would say nothing about what is seen.
      const bool box = c.box != vantrel::layout::kNoBox;
      const QColor back = p.color(box ? QPalette::Base : QPalette::Window);
      const QColor text = p.color(box ? QPalette::Text : QPalette::WindowText);
      const double ratio =
          vantrel::colours::Contrast(vantrel::ToOleColor(text), vantrel::ToOleColor(back));
      QVERIFY2(ratio >= vantrel::colours::kReadable,
               qPrintable(QString("%1: %2 on %3, %4:1")
                              .arg(QString::fromUtf8(c.name.data(), c.name.size()), text.name(),
                                   back.name())
                              .arg(ratio, 0, 'f', 2)));
    }
    QCOMPARE(Box("txtPA")->palette().color(QPalette::Base), QColor("#2a2a2a"));
    QApplication::setPalette(light);
    QCOMPARE(Find("fr2")->palette().color(QPalette::WindowText), kLightBlue);
    QCOMPARE(Find("Label4")->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(Box("txtPA")->palette().color(QPalette::Base), kWhite);
    // Includes the verdict colours, so they too must return exactly, with the plan still on
    // screen.
    QCOMPARE(Shown(), Expected(Example("ratio_shown_2_4")));
  }

  // txtRisk1 is in the list because a click on a result box may move the focus but must change
  // nothing.
  void clicksOnPassiveControlsDoNothing() {
    TypePoints("1.2", "1.3", "");
    const Screen before = Shown();
    for (const char *name : {"fr2", "Frame1", "Frame4", "Label4", "Label18", "Image1", "txtRisk1"})
      Click(name);
    QCOMPARE(Shown(), before);
    QVERIFY(boxes_->Take().empty());
  }

  void closeEndsTheProgram() {
    TypePoints("1.2", "1.3", "");
    Click("lblCal");
    // The only window, and closing it quits: the program's exit is seen in
    // the test of the real binary.
    QVERIFY(window_->testAttribute(Qt::WA_QuitOnClose));
    Click("lblClose");
    // Closing hides the window without deleting it, so it can still be asked here; cleanup()
    // destroys it.
    QVERIFY(!window_->isVisible());
    QVERIFY(boxes_->Take().empty());
  }
};

// The include after this line brings in moc's output, which has to be compiled here because the
// Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
