// The editor and the alarm list of the real main window on the offscreen platform: typing into the
// text box, the content history, the minute boxes, the list's menu key and change mode.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "app/file_commands.h"
#include "main_form_fixture.h"
#include "main_window_parts.h"
#include "state/settings.h"
#include "test_environment.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

// Each case starts the program on a fresh fixture, reaches the editor through EditorOf or the list
// through ListOf, drives the real widgets, and reads back the widgets, the core or the store.
// Settings and history that a case depends on are written to the store before StartedProgram, so
// the started program can find them. Cases that need real activation or painting show the window
// and wait for it; others send events to a window that is not shown.
class AlarmEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fx_ = std::make_unique<MainFormFixture>(); }

  // A full box refuses what is typed, wherever the cursor stands; only a paste is cut.
  void typingIntoAFullBoxChangesNothing_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    // The box holds at most 255 bytes of UTF-8, not 255 letters: é takes two, so 254 + 2 = 256 is
    // refused, while 254 + 1 = 255 still fits.
    const QString full(255, u'a');
    QTest::newRow("255 bytes, cursor inside") << full << 10 << "x" << full;
    QTest::newRow("255 bytes, cursor at the end") << full << 255 << "x" << full;
    QTest::newRow("254 bytes and a two-byte letter") << QString(254, u'a') << 3 << QString(u'é') << QString(254, u'a');
    QTest::newRow("254 bytes and a one-byte letter") << QString(254, u'a') << 0 << "x" << "x" + QString(254, u'a');
  }
  void typingIntoAFullBoxChangesNothing() {
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    auto program = fx_->StartedProgram();
    QLineEdit* edit = EditorOf(program->window()).CBContent->lineEdit();
    edit->setText(before);
    edit->setCursorPosition(cursor);
    // The key events carry their text themselves and go straight to the line edit, so neither the
    // focus nor a keyboard layout that has é is needed.
    for (const QChar c : typed) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &key);
    }
    QCOMPARE(edit->text(), after);
    // A refused letter must leave the cursor alone too: 10 stays 10, while the accepted x at 0
    // moves it to 0 + 1 = 1.
    QCOMPARE(edit->cursorPosition(), cursor + (after == before ? 0 : typed.size()));
  }

  // A time typed in one go after the box takes the focus, after Home or after selecting all
  // replaces the time; the arrow keys still step the part the cursor is in.
  void aTimeTypedInOneGoIsTheTime_data() {
    QTest::addColumn<int>("firstKey");  // pressed before typing, with Ctrl for A
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QTime>("expected");
    QTest::newRow("0730 on focus") << 0 << "0730" << QTime(7, 30);
    QTest::newRow("730 on focus") << 0 << "730" << QTime(7, 30);
    QTest::newRow("7:30 on focus") << 0 << "7:30" << QTime(7, 30);
    QTest::newRow("0730 after Home") << int(Qt::Key_Home) << "0730" << QTime(7, 30);
    QTest::newRow("07:30 after select all") << int(Qt::Key_A) << "07:30" << QTime(7, 30);
    QTest::newRow("0730 after select all") << int(Qt::Key_A) << "0730" << QTime(7, 30);
    // The fourth digit completes 19:45; the fifth, 8, begins a new time, read as 8:00.
    QTest::newRow("1945 then one more digit starts anew") << 0 << "19458" << QTime(8, 0);
    QTest::newRow("a letter changes nothing") << 0 << "x" << QTime(11, 20);
  }
  void aTimeTypedInOneGoIsTheTime() {
    QFETCH(int, firstKey);
    QFETCH(QString, typed);
    QFETCH(QTime, expected);
    auto program = fx_->StartedProgram();
    QTimeEdit* box = EditorOf(program->window()).TimePicker;
    box->setTime(QTime(11, 20));
    box->setFocus();
    // The window is not shown, so setFocus alone delivers no focus event; the box gets one by
    // hand, as if reached with Tab.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &focusIn);
    if (firstKey != 0) QTest::keyClick(box, Qt::Key(firstKey), firstKey == Qt::Key_A ? Qt::ControlModifier : Qt::NoModifier);
    QTest::keyClicks(box, typed);
    QCOMPARE(box->time(), expected);
  }

  void arrowKeysStillStepTheTime() {
    auto program = fx_->StartedProgram();
    QTimeEdit* box = EditorOf(program->window()).TimePicker;
    box->setTime(QTime(11, 20));
    box->setFocus();
    // With the hour section chosen, Up steps 11:20 to 12:20. The digits typed next must still
    // replace the whole time, not only that section.
    box->setCurrentSection(QDateTimeEdit::HourSection);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->time(), QTime(12, 20));
    QTest::keyClicks(box, QStringLiteral("0730"));
    QCOMPARE(box->time(), QTime(7, 30));
    QTest::keyClick(box, Qt::Key_Down);
    QVERIFY(box->time() != QTime(7, 30));
  }

  void aLongPasteIsCutWhereItEnds() {
    auto program = fx_->StartedProgram();
    QLineEdit* edit = EditorOf(program->window()).CBContent->lineEdit();
    edit->setText(QStringLiteral("[]"));
    edit->setCursorPosition(1);
    // The brackets use 2 of the 255 bytes, which leaves 253: room for 126 letters of two bytes,
    // 252 in all. The total is 254, since half a letter cannot fill the last byte.
    QGuiApplication::clipboard()->setText(QString(300, u'é'));
    edit->paste();
    QCOMPARE(edit->text(), u'[' + QString(126, u'é') + u']');
    QCOMPARE(edit->text().toUtf8().size(), 254);
  }

  void theTextIsKeptAsTyped() {
    EnableHistory();
    // The stored entry differs from the typed text only in letter case. Qt's editable combo boxes
    // complete without regard to case by default, so the old spelling could replace the new one.
    fx_->store->WriteValues(HistoryKey("2.0.0"), {{QStringLiteral("fifth text"), 0}});
    auto program = fx_->StartedProgram();
    program->window().show();
    QVERIFY(QTest::qWaitForWindowActive(&program->window()));
    QComboBox* box = EditorOf(program->window()).CBContent;
    box->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "FIFTH TEXT");
    EditorOf(program->window()).ButtonAdd->setFocus();  // leaving the box finishes the editing
    QCOMPARE(box->currentText(), QStringLiteral("FIFTH TEXT"));
    EditorOf(program->window()).ButtonAdd->click();
    QCOMPARE(ContentText(program->core().Alarms.at(0)), QStringLiteral("FIFTH TEXT"));
  }

  void historyFoldsLetterCaseInEveryScript() {
    EnableHistory();
    auto program = fx_->StartedProgram();
    // Four pairs that differ only in case. Folding ASCII letters alone would keep 7 of the 8
    // texts; folding every script keeps 4, each in the spelling that was added first.
    for (const char* text : {"Übung", "übung", "ΣΟΦΙΑ", "σοφια", "Ärger", "ÄRGER", "plain", "PLAIN"}) {
      EditorOf(program->window()).CBContent->setEditText(QString::fromUtf8(text));
      EditorOf(program->window()).ButtonAdd->click();
    }
    QCOMPARE(Names(fx_->store->ReadValues(HistoryKey("2.0.0"))),
             QStringList({"Übung", "ΣΟΦΙΑ", "Ärger", "plain"}));
    QComboBox* box = EditorOf(program->window()).CBContent;
    QCOMPARE(box->count(), 4);
  }

  // Compares two programs on one store: the first starts before the history is switched on, the
  // second after it.
  void withoutHistoryTheBoxIsAPlainField() {
    auto program = fx_->StartedProgram();
    QComboBox* box = EditorOf(program->window()).CBContent;
    program->window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program->window()));
    // The edit reaches the box's right edge: no list button beside it.
    QVERIFY2(box->lineEdit()->geometry().right() >= box->width() - 4, qPrintable(QString::number(box->lineEdit()->width())));
    const QImage shot = box->grab().toImage();
    QCOMPARE(shot.pixelColor(box->width() - 8, box->height() / 2), box->palette().color(QPalette::Base));

    EnableHistory();
    auto withHistory = fx_->StartedProgram();
    QComboBox* dropDown = EditorOf(withHistory->window()).CBContent;
    withHistory->window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&withHistory->window()));
    QVERIFY(dropDown->lineEdit()->geometry().right() < dropDown->width() - 12);
  }

  void reminderLabelsHaveRoom() {
    auto program = fx_->StartedProgram();
    AlarmEditor& e = EditorOf(program->window());
    for (const int minutes : {1, 2}) {
      e.SEBefore->setValue(minutes);
      e.SEAfter->setValue(minutes);
      for (QLabel* label : {e.LBeforeMinutes, e.LAfterMinutes})
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
      // QRect::right is the last column inside the label, so this asks for at least 4 free pixels
      // before CBRemaind2.
      QVERIFY(e.LBeforeMinutes->geometry().right() + 4 < e.CBRemaind2->x());
      QVERIFY(e.LAfterMinutes->geometry().right() < e.GBRemaind->width());
    }
  }

  void minuteBoxesFollowTheColourSetting_data() {
    QTest::addColumn<bool>("colours");
    QTest::newRow("colours on") << true;
    QTest::newRow("colours off") << false;
  }
  void minuteBoxesFollowTheColourSetting() {
    QFETCH(bool, colours);
    TSettings s = DefaultSettings(QString(), 0);
    s.WindowBGColors = colours;
    WriteSettings(*fx_->store, "2.0.0", s);
    auto program = fx_->StartedProgram();
    // The active colour group is named on both sides, so the result does not depend on whether the
    // window is active.
    const QColor plain = QApplication::palette().color(QPalette::Active, QPalette::Base);
    QCOMPARE(EditorOf(program->window()).SEBefore->palette().color(QPalette::Active, QPalette::Base), colours ? QColor(255, 248, 198) : plain);
    QCOMPARE(EditorOf(program->window()).SEAfter->palette().color(QPalette::Active, QPalette::Base), colours ? QColor(255, 198, 198) : plain);
  }

  void menuKeyOpensAtTheRowsFirstColumn() {
    auto program = fx_->StartedProgram({"one", "two"});
    AlarmListView* list = ListOf(program->window());
    program->window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program->window()));
    QSignalSpy menu(list, &AlarmListView::menuRequested);
    list->selectionModel()->setCurrentIndex(list->model()->index(1, 3), QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(list, Qt::Key_Menu);
    QCOMPARE(menu.count(), 1);
    // visualRect is in viewport coordinates, so the viewport does the mapping to the screen, not
    // the list with its header and frame.
    const QPoint expected = list->viewport()->mapToGlobal(list->visualRect(list->model()->index(1, 0)).bottomLeft());
    QCOMPARE(menu.at(0).at(0).toPoint(), expected);
  }

  // A click on a row of the inactive window activates it; the row stays selected through the
  // refill that each activation runs.
  void theClickThatActivatesTheWindowSelectsItsRow() {
    auto program = fx_->StartedProgram({"one", "two", "three"});
    program->window().show();
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    AlarmListView* list = ListOf(program->window());
    const QRect row = list->visualRect(list->model()->index(1, 3));
    // QTest sends the click to the viewport itself and does not activate the window as a desktop
    // would, hence the explicit activation after it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    program->window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&program->window()));
    // Tried repeatedly, because the refill may run after the window already counts as active.
    QTRY_COMPARE(list->SelectedRows(), std::vector<int>({1}));
  }

  void afterARefillNoRowIsCurrent() {
    auto program = fx_->StartedProgram({"one", "two"});
    program->window().show();
    QVERIFY(QTest::qWaitForWindowActive(&program->window()));
    AlarmListView* list = ListOf(program->window());
    // Qt's item views make an item current when they take the focus without one; this list must
    // stay without.
    list->setFocus(Qt::TabFocusReason);
    QVERIFY(!list->currentIndex().isValid());

    MainFormFixture::Select(*program, {1});
    ActionOf(program->window(), "ListViewPopupMenuEdit")->trigger();  // change mode: the list has the focus and only the edited row stands out
    QVERIFY(list->hasFocus());
    QVERIFY(!list->currentIndex().isValid());
    QVERIFY(list->SelectedRows().empty());
  }

  void aChangeOfAnAlarmThatIsGoneSaysSo() {
    auto program = fx_->StartedProgram({"one", "two"});
    MainFormFixture::Select(*program, {1});
    ActionOf(program->window(), "ListViewPopupMenuEdit")->trigger();
    program->core().RemoveAlarm(1);  // the list was replaced while the editor held the alarm
    // The button now confirms a change whose alarm is missing. It must report that and leave the
    // change mode; a list size of 1 shows that the alarm was not added again.
    EditorOf(program->window()).ButtonAdd->click();
    QCOMPARE(program->core().Alarms.size(), std::size_t(1));
    QCOMPARE(fx_->messages.log.size(), 1);
    QVERIFY(fx_->messages.log[0].startsWith("error: The alarm being changed no longer exists."));
    QVERIFY(!program->core().Editor.EditMode);
  }

  void anImportWhileChangingClearsTheEditor() {
    auto program = fx_->StartedProgram({"one", "two"});
    QVERIFY(program->core().SaveAlarms());
    const QString imported = fx_->home.path() + "/imported.Chimeron";
    QVERIFY(QFile::copy(program->core().Values.AlarmsFilePath, imported));
    MainFormFixture::Select(*program, {0});
    ActionOf(program->window(), "ListViewPopupMenuEdit")->trigger();
    QCOMPARE(EditorOf(program->window()).CBContent->currentText(), QStringLiteral("one"));
    // The file holds the same two alarms, yet the import must end the change under way: change
    // mode off, the text cleared, the button disabled and labelled &Add.
    ImportAlarms(program->core(), imported);
    QVERIFY(!program->core().Editor.EditMode);
    QVERIFY(EditorOf(program->window()).CBContent->currentText().isEmpty());
    QVERIFY(!EditorOf(program->window()).ButtonAdd->isEnabled());
    QCOMPARE(EditorOf(program->window()).ButtonAdd->text(), QStringLiteral("&Add"));
  }

 private:
  // Has to run before StartedProgram in a case that wants the history. It writes a whole record
  // built from the defaults, so it replaces settings the case wrote earlier.
  void EnableHistory() {
    TSettings s = DefaultSettings(QString(), 0);
    s.History = true;
    WriteSettings(*fx_->store, "2.0.0", s);
  }

  // Outlives the programs started from it: they are locals of the cases, gone before init replaces
  // the fixture.
  std::unique_ptr<MainFormFixture> fx_;
};

int main(int argc, char** argv) { return RunIsolated<AlarmEditorTest>(argc, argv); }

#include "alarm_editor_test.moc"
