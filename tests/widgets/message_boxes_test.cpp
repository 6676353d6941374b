// Errors and notices ask nothing, so they never hold the event loop; questions wait for their answer.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "ui/message_boxes.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

namespace {

QList<QMessageBox*> OpenBoxes() {
  QList<QMessageBox*> boxes;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) boxes.append(box);
  return boxes;
}

class MessageBoxesTest : public QObject {
  Q_OBJECT

 private slots:
  void anErrorOrNoticeReturnsAtOnceAndIsShownOnce() {
    MessageBoxes messages;
    // Nothing answers the boxes: a box that waited for its OK would never return.
    messages.Error(QStringLiteral("Writing to file unsuccessful."));
    messages.Notice(QStringLiteral("Information"), QStringLiteral("Alarms added: 2."));
    messages.Error(QStringLiteral("Writing to file unsuccessful."));
    QCOMPARE(OpenBoxes().size(), 2);
    for (QMessageBox* box : OpenBoxes()) QVERIFY(!box->isModal());

    // Once closed, the same text is shown again when it comes again.
    for (QMessageBox* box : OpenBoxes()) box->button(QMessageBox::Ok)->click();
    QTRY_COMPARE(OpenBoxes().size(), 0);
    messages.Error(QStringLiteral("Writing to file unsuccessful."));
    QCOMPARE(OpenBoxes().size(), 1);
    OpenBoxes().front()->button(QMessageBox::Ok)->click();
    QTRY_COMPARE(OpenBoxes().size(), 0);
  }

  // A box that comes while a modal window waits for the user (an alarm window, a question) sits
  // above that window, where it can be clicked, and stays once that window has gone.
  void aBoxDuringAModalWindowCanBeReachedAndOutlivesIt() {
    MessageBoxes messages;
    QMessageBox modal(QMessageBox::Question, QStringLiteral("Confirmation"), QStringLiteral("Sure?"),
                      QMessageBox::Yes | QMessageBox::No);
    QMessageBox* told = nullptr;
    QTimer::singleShot(0, [&] {
      messages.Notice(QStringLiteral("Information"), QStringLiteral("Told while a question waits."));
      for (QWidget* widget : QApplication::allWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box != &modal && box->isVisible()) told = box;
      modal.button(QMessageBox::Yes)->click();
    });
    modal.exec();
    QVERIFY(told);
    QCOMPARE(told->parentWidget(), nullptr);
    QVERIFY(told->isVisible());
    QCOMPARE(told->text(), QStringLiteral("Told while a question waits."));
    told->button(QMessageBox::Ok)->click();
  }

  void aQuestionWaitsForItsAnswer() {
    MessageBoxes messages;
    QTimer::singleShot(0, [] {
      QMessageBox* asked = QApplication::activeModalWidget() ? qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) : nullptr;
      QVERIFY(asked);
      asked->button(QMessageBox::No)->click();
    });
    QCOMPARE(messages.Question(QStringLiteral("Confirmation"), QStringLiteral("Delete?")), false);
  }
};

}  // namespace

int main(int argc, char** argv) { return RunIsolated<MessageBoxesTest>(argc, argv); }

#include "message_boxes_test.moc"
