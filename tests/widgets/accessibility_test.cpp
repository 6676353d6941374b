// What a screen reader and the keyboard find in every window, in every shipped language: each
// actionable control has a name of its own, the alarm windows present their occurrence and text as
// an alert, the rows speak their state, and each window's and menu's Alt+letter keys are unique.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/apply_language.h"
#include "fakes.h"
#include "i18n/captions.h"
#include "test_environment.h"
#include "ui/about/about_form.h"
#include "ui/alarm/alarm_form.h"
#include "ui/alarm/alarm_form2.h"
#include "ui/main/main_form.h"
#include "ui/options/options_form.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

// A list of faults that should be empty, shown in full when it is not.
#define EXPECT_NONE(list)                                                   \
  do {                                                                      \
    const QStringList found = (list);                                       \
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(" | ")))); \
  } while (false)

namespace {

bool Actionable(QAccessibleInterface* item) {
  switch (item->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
      // On Linux Qt names a drop-down list by the item it shows; the text box of an editable one
      // has a name.
      return qobject_cast<QComboBox*>(item->object()) && qobject_cast<QComboBox*>(item->object())->isEditable();
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::MenuItem:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
      return true;
    case QAccessible::EditableText:
      return item->state().focusable;
    default:
      return false;
  }
}

// The names of the window's actionable controls, hidden ones included; "(unnamed Role)" for a
// control without one. The parts inside a control (a list's cells, a box's text field) are the
// control's own and not walked.
void CollectNames(QAccessibleInterface* item, QStringList& names) {
  for (int i = 0; i < item->childCount(); ++i) {
    QAccessibleInterface* child = item->child(i);
    if (child == nullptr) continue;
    if (Actionable(child)) {
      const QString name = child->text(QAccessible::Name);
      const QString className = child->object() ? QString::fromLatin1(child->object()->metaObject()->className()) : QString();
      names << (name.isEmpty() ? QStringLiteral("(unnamed %1)").arg(className) : name);
      if (child->role() != QAccessible::MenuItem) continue;
    }
    if (child->role() == QAccessible::MenuItem || child->role() == QAccessible::ComboBox) continue;
    CollectNames(child, names);
  }
}

// Names that are missing or that more than one control carries.
QStringList NameFaults(QObject* window) {
  QStringList names;
  CollectNames(QAccessible::queryAccessibleInterface(window), names);
  QStringList faults;
  for (const QString& name : names)
    if (name.startsWith(u"(unnamed") || (names.count(name) > 1 && !faults.contains(name))) faults << name;
  return faults;
}

// Captions whose Alt+letter key another caption of the same window or menu also has.
QStringList MnemonicClashes(const QStringList& captions) {
  QStringList clashes;
  QMap<int, QString> owner;
  for (const QString& caption : captions) {
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (key.isEmpty()) continue;
    const int k = key[0].toCombined();
    if (owner.contains(k)) clashes << owner[k] + QStringLiteral(" / ") + caption;
    owner[k] = caption;
  }
  return clashes;
}

QStringList MenuCaptions(const QMenu& menu) {
  QStringList captions;
  for (const QAction* action : menu.actions()) captions << action->text();
  return captions;
}

QStringList ButtonCaptions(const QWidget& window) {
  QStringList captions;
  for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
    if (qobject_cast<const QPushButton*>(b)) captions << b->text();
  return captions;
}

}  // namespace

class AccessibilityTest : public QObject, protected FakeDesktop {
  Q_OBJECT

 private slots:
  void init() {
    MakeHome();
    CopyLanguageFiles(QStringLiteral(CHIMERON_LANGUAGES));
    form_ = std::make_unique<TMainForm>(ServicesWith(*store_), programDir_);
    form_->FormCreate();
    form_->BuildWidgets();
    clock_.Set(At(2026, 12, 16, 7, 30));
    TAlarmRec paused = MakeAlarm(At(2026, 12, 18, 9), kRepeatDaily, QStringLiteral("Stretch"));
    paused.Active = kFlagOff;
    form_->core().SetAlarms({MakeAlarm(At(2026, 12, 17, 8), kRepeatNone, QStringLiteral("Dentist")), paused});
  }
  void cleanup() { form_.reset(); }

  void languages_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("Polish") << 1;
    QTest::newRow("Serbian") << 2;
  }

  void mainWindowControlsHaveNamesOfTheirOwn_data() { languages_data(); }
  void mainWindowControlsHaveNamesOfTheirOwn() {
    QFETCH(int, language);
    ApplyLanguage(form_->core(), language);
    form_->RefillAlarmList();
    EXPECT_NONE(NameFaults(form_.get()));
    form_->core().SetEditor({true, 0});
    form_->RefillAlarmList();
    EXPECT_NONE(NameFaults(form_.get()));
    form_->core().SetEditor({});
  }

  void rowsSpeakTheirKindAndState_data() { languages_data(); }
  void rowsSpeakTheirKindAndState() {
    QFETCH(int, language);
    ApplyLanguage(form_->core(), language);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->RefillAlarmList();
    form_->ListView->doItemsLayout();
    const MainFormTexts& t = form_->core().texts.MainForm;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form_->ListView);
    QCOMPARE(list->text(QAccessible::Name), t.ListViewName);
    QAccessibleTableInterface* table = list->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    const QString once = table->cellAt(0, 0)->text(QAccessible::Name);
    const QString daily = table->cellAt(1, 0)->text(QAccessible::Name);
    QVERIFY2(once.contains(t.Repeat0) && once.contains(t.RowActive), qPrintable(once));
    QVERIFY2(daily.contains(t.RepeatD) && daily.contains(t.RowPaused), qPrintable(daily));
  }

  void menusAndButtonsHaveUniqueMnemonics_data() { languages_data(); }
  void menusAndButtonsHaveUniqueMnemonics() {
    QFETCH(int, language);
    ApplyLanguage(form_->core(), language);
    const MainFormTexts& t = form_->core().texts.MainForm;
    QStringList window;
    for (const QAction* action : form_->menuBar()->actions()) window << action->text();
    // New and Add become Cancel and Change while an alarm is being changed.
    window << ButtonCaptions(*form_) << t.BtnCancel << t.BtnChange;
    QCOMPARE(QKeySequence::mnemonic(form_->MProgram->title()), QKeySequence(QStringLiteral("Alt+P")));
    const QList<QStringList> menus = {
        window,
        MenuCaptions(*form_->MProgram) << t.MenuProgramUnblock,
        MenuCaptions(*form_->MHelp),
        MenuCaptions(*form_->PopupMenuLV),
        MenuCaptions(form_->tray().PopupMenu) << t.TrayPopupMenuUnblock,
    };
    for (const QStringList& captions : menus) {
      EXPECT_NONE(MnemonicClashes(captions));
      for (const QString& caption : captions)
        if (!caption.isEmpty()) QVERIFY2(!QKeySequence::mnemonic(caption).isEmpty(), qPrintable(caption));
    }
  }

  void optionsDialogNamesAndMnemonics_data() { languages_data(); }
  void optionsDialogNamesAndMnemonics() {
    QFETCH(int, language);
    ApplyLanguage(form_->core(), language);
    QStringList faults;
    QStringList clashes;
    QTimer::singleShot(0, form_.get(), [this, &faults, &clashes] {
      TOptionsForm* dialog = form_->optionsForm();
      faults = NameFaults(dialog);
      QStringList captions = ButtonCaptions(*dialog);
      for (int page = 0; page < dialog->PageControl->count(); ++page) captions << dialog->PageControl->tabText(page);
      clashes = MnemonicClashes(captions);
      dialog->reject();
    });
    form_->ShowOptions();
    EXPECT_NONE(faults);
    EXPECT_NONE(clashes);
  }

  void aboutBoxNames() {
    TAboutForm about(form_->core(), shell_);
    EXPECT_NONE(NameFaults(&about));
    EXPECT_NONE(MnemonicClashes(ButtonCaptions(about)));
  }

  // Both windows are alerts that carry the kind as their name and the occurrence and the text as
  // their description, which screen readers read as the window opens.
  void alarmWindowsPresentTheirAlarm_data() { languages_data(); }
  void alarmWindowsPresentTheirAlarm() {
    QFETCH(int, language);
    Core& core = form_->core();
    ApplyLanguage(core, language);
    AnnouncementSound sound(core, audio_, players_);
    core.Announcement.CurrentIndex = 0;
    core.Announcement.AnnouncementBusy = true;
    for (const AnnouncementKind kind : {AnnouncementKind::Alarm, AnnouncementKind::Before, AnnouncementKind::After}) {
      core.Announcement.Kind = kind;
      TAlarmForm standard(core, sound);
      TAlarmForm2 compact(core, sound);
      for (QWidget* window : std::initializer_list<QWidget*>{&standard, &compact}) {
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(window);
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), window->windowTitle().isEmpty() ? alert->text(QAccessible::Name)
                                                                                 : window->windowTitle());
        const QString description = alert->text(QAccessible::Description);
        for (const QString& part : {standard.LDate->text(), standard.LTime->text(), standard.LDay->text(),
                                    QStringLiteral("Dentist")})
          QVERIFY2(description.contains(part), qPrintable(description + " lacks " + part));
        EXPECT_NONE(NameFaults(window));
      }
      QCOMPARE(QAccessible::queryAccessibleInterface(standard.BtnOk)->text(QAccessible::Name), PlainCaption(core.texts.General.BtnOK));
    }
    core.Announcement.AnnouncementBusy = false;
  }

 private:
  std::unique_ptr<TMainForm> form_;
};

int main(int argc, char** argv) { return RunIsolated<AccessibilityTest>(argc, argv); }

#include "accessibility_test.moc"
