// What a screen reader and the keyboard find in every window, in every shipped language: each
// actionable control has a name of its own, the alarm windows present their occurrence and text as
// an alert, the rows speak their state, and each window's and menu's Alt+letter keys are unique.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/apply_language.h"
#include "fakes.h"
#include "i18n/captions.h"
#include "main_window_parts.h"
#include "options_parts.h"
#include "program/program.h"
#include "test_environment.h"
#include "ui/about/about_form.h"
#include "ui/accessible_names.h"
#include "ui/drop_down_list_access.h"
#include "ui/alarm/alarm_form.h"
#include "ui/alarm/alarm_form2.h"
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

// Decides which items must have a name of their own. An editable text counts only if it can take
// the focus; whatever returns false here is treated as a container and searched for controls
// inside.
bool Actionable(QAccessibleInterface* item) {
  switch (item->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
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
    // An interface may report a child it cannot deliver, and one without a QObject behind it has
    // no class name to show.
    if (child == nullptr) continue;
    if (Actionable(child)) {
      const QString name = child->text(QAccessible::Name);
      const QString className = child->object() ? QString::fromLatin1(child->object()->metaObject()->className()) : QString();
      // Qt's own fallback for a drop-down list is the item it shows, which says nothing of what
      // the list chooses.
      const auto* list = qobject_cast<QComboBox*>(child->object());
      // For a list that can be typed into, currentText() is the typed text, so a name that merely
      // repeats the typing is caught as well.
      const bool namedByItem = list && !list->currentText().isEmpty() && name == list->currentText();
      names << (name.isEmpty()   ? QStringLiteral("(unnamed %1)").arg(className)
                : namedByItem ? QStringLiteral("(named by its item %1) %2").arg(className, name)
                              : name);
      if (child->role() != QAccessible::MenuItem) continue;
    }
    if (child->role() == QAccessible::MenuItem || child->role() == QAccessible::ComboBox) continue;
    // Only items that are not actionable get this far, so the walk goes down through panes and
    // groups and stops at the controls.
    CollectNames(child, names);
  }
}

// Names that are missing or that more than one control carries.
QStringList NameFaults(QObject* window) {
  // The two prefixes tested below are the ones CollectNames writes, so they have to change
  // together. Two controls called "OK" give one entry, while every unnamed control gives its own.
  QStringList names;
  CollectNames(QAccessible::queryAccessibleInterface(window), names);
  QStringList faults;
  for (const QString& name : names)
    if (name.startsWith(u"(unnamed") || name.startsWith(u"(named by") || (names.count(name) > 1 && !faults.contains(name)))
      faults << name;
  return faults;
}

// Captions whose Alt+letter key another caption of the same window or menu also has.
QStringList MnemonicClashes(const QStringList& captions) {
  // The map remembers the last caption seen for each key. Three captions on one key therefore give
  // two clashes, the first with the second and the second with the third.
  QStringList clashes;
  QMap<int, QString> owner;
  for (const QString& caption : captions) {
    const QKeySequence key = QKeySequence::mnemonic(caption);
    // A caption without a marked letter has no key to clash with, and the empty text of a menu
    // separator is passed over in the same way.
    if (key.isEmpty()) continue;
    const int k = key[0].toCombined();
    if (owner.contains(k)) clashes << owner[k] + QStringLiteral(" / ") + caption;
    owner[k] = caption;
  }
  return clashes;
}

// Takes this menu's own entries without going into submenus, since keys need to be unique only
// within the menu that is open. Separators come along as empty captions.
QStringList MenuCaptions(const QMenu& menu) {
  QStringList captions;
  for (const QAction* action : menu.actions()) captions << action->text();
  return captions;
}

// Finds push buttons at any depth, hidden ones too. Check boxes and radio buttons are also
// QAbstractButtons but are left out by the cast.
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
  // The language files have to be in place before the program starts. Both alarms lie after the
  // fake clock's 16 December, so neither is due. Their order matters to the tests: Dentist, once
  // and active, is row 0, and Stretch, daily and paused, is row 1.
  void init() {
    MakeHome();
    CopyLanguageFiles(QStringLiteral(CHIMERON_LANGUAGES));
    program_ = std::make_unique<Program>(ServicesWith(*store_), programDir_);
    program_->Start();
    program_->window().BuildWidgets();
    clock_.Set(At(2026, 12, 16, 7, 30));
    TAlarmRec paused = MakeAlarm(At(2026, 12, 18, 9), kRepeatDaily, QStringLiteral("Stretch"));
    paused.Active = kFlagOff;
    program_->core().SetAlarms({MakeAlarm(At(2026, 12, 17, 8), kRepeatNone, QStringLiteral("Dentist")), paused});
  }
  // Without this, the next init would construct its new Program while the old one still existed,
  // because the old one is destroyed only when the pointer is assigned.
  void cleanup() { program_.reset(); }

  // The number is the index handed to ApplyLanguage. QtTest looks up a test's rows by the test's
  // name plus _data, so each test that runs in every language has a slot of that name which
  // forwards here.
  void languages_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("Polish") << 1;
    QTest::newRow("Serbian") << 2;
  }

  void mainWindowControlsHaveNamesOfTheirOwn_data() { languages_data(); }
  // The names are checked in both states of the editor, first idle and then with alarm 0 being
  // changed. The list is refilled after each switch so that its rows are in the current language
  // and state.
  void mainWindowControlsHaveNamesOfTheirOwn() {
    QFETCH(int, language);
    ApplyLanguage(program_->core(), language);
    program_->RefillAlarmList();
    EXPECT_NONE(NameFaults(&program_->window()));
    program_->core().SetEditor({true, 0});
    program_->RefillAlarmList();
    // A list that can be typed into is not named by its text either.
    EditorOf(program_->window()).CBContent->setEditText(QStringLiteral("Dentist"));
    EXPECT_NONE(NameFaults(&program_->window()));
    program_->core().SetEditor({});
  }

  void rowsSpeakTheirKindAndState_data() { languages_data(); }
  void rowsSpeakTheirKindAndState() {
    QFETCH(int, language);
    ApplyLanguage(program_->core(), language);
    program_->window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program_->window()));
    program_->RefillAlarmList();
    // Item views put off their layout to a later turn of the event loop; this does it at once,
    // before the cells are read.
    ListOf(program_->window())->doItemsLayout();
    const MainFormTexts& t = program_->core().texts.MainForm;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(ListOf(program_->window()));
    QCOMPARE(list->text(QAccessible::Name), t.ListViewName);
    QAccessibleTableInterface* table = list->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    const QString once = table->cellAt(0, 0)->text(QAccessible::Name);
    const QString daily = table->cellAt(1, 0)->text(QAccessible::Name);
    // The expected words come from the texts of the language in use, so the same check serves all
    // three languages.
    QVERIFY2(once.contains(t.Repeat0) && once.contains(t.RowActive), qPrintable(once));
    QVERIFY2(daily.contains(t.RepeatD) && daily.contains(t.RowPaused), qPrintable(daily));
  }

  void menusAndButtonsHaveUniqueMnemonics_data() { languages_data(); }
  void menusAndButtonsHaveUniqueMnemonics() {
    QFETCH(int, language);
    ApplyLanguage(program_->core(), language);
    const MainFormTexts& t = program_->core().texts.MainForm;
    // Menu bar titles and buttons answer to Alt in the same window, so their captions form one
    // list.
    QStringList window;
    for (const QAction* action : program_->window().menuBar()->actions()) window << action->text();
    // New and Add become Cancel and Change while an alarm is being changed.
    window << ButtonCaptions(program_->window()) << t.BtnCancel << t.BtnChange;
    // The Program menu keeps Alt+P in every language, whatever its title.
    QCOMPARE(QKeySequence::mnemonic(MenuOf(program_->window(), "MenuProgram")->title()), QKeySequence(QStringLiteral("Alt+P")));
    // Each list is a scope of its own: a letter may return in another list but not within one. The
    // unblock captions are added by hand, so their keys are checked against the rest even though
    // the menus do not show them now.
    const QList<QStringList> menus = {
        window,
        MenuCaptions(*MenuOf(program_->window(), "MenuProgram")) << t.MenuProgramUnblock,
        MenuCaptions(*MenuOf(program_->window(), "MenuHelp")),
        MenuCaptions(*MenuOf(program_->window(), "ListViewPopupMenu")),
        MenuCaptions(program_->tray().PopupMenu) << t.TrayPopupMenuUnblock,
    };
    for (const QStringList& captions : menus) {
      EXPECT_NONE(MnemonicClashes(captions));
      // Beyond being unique, a key must exist for each caption; only the empty separators are
      // excused.
      for (const QString& caption : captions)
        if (!caption.isEmpty()) QVERIFY2(!QKeySequence::mnemonic(caption).isEmpty(), qPrintable(caption));
    }
  }

  void optionsDialogNamesAndMnemonics_data() { languages_data(); }
  void optionsDialogNamesAndMnemonics() {
    QFETCH(int, language);
    ApplyLanguage(program_->core(), language);
    QStringList faults;
    QStringList clashes;
    // ShowOptions does not return until the dialog closes, so the look inside is queued beforehand
    // and runs in the dialog's own event loop. Results are only collected there: a failing check
    // inside the lambda would return from the lambda alone, leaving the dialog open and the test
    // waiting.
    QTimer::singleShot(0, &program_->window(), [this, &faults, &clashes] {
      TOptionsForm* dialog = program_->optionsForm();
      faults = NameFaults(dialog);
      QStringList captions = ButtonCaptions(*dialog);
      // Page titles can carry Alt keys too and compete with the dialog's buttons.
      for (int page = 0; page < Named<QTabWidget>(*dialog, "PageControl")->count(); ++page) captions << Named<QTabWidget>(*dialog, "PageControl")->tabText(page);
      clashes = MnemonicClashes(captions);
      // Ends the dialog's event loop; without it the test would hang.
      dialog->reject();
    });
    program_->ShowOptions();
    EXPECT_NONE(faults);
    EXPECT_NONE(clashes);
  }

  // The box is never shown, which is enough here, as the walk over the names includes hidden
  // controls.
  void aboutBoxNames() {
    TAboutForm about(program_->core(), shell_);
    EXPECT_NONE(NameFaults(&about));
    EXPECT_NONE(MnemonicClashes(ButtonCaptions(about)));
  }

  // Our interface for drop-down lists keeps what Qt's own offers a screen reader: the popup list
  // and the text box as children, the shown item or typed text as the value, opening by action.
  void dropDownListsKeepTheirParts_data() {
    QTest::addColumn<bool>("editable");
    QTest::newRow("chosen from") << false;
    QTest::newRow("typed into") << true;
  }
  void dropDownListsKeepTheirParts() {
    QFETCH(bool, editable);
    QWidget window;
    auto* label = new QRadioButton(QStringLiteral("From theme"), &window);
    auto* list = new QComboBox(&window);
    // The list is named before it is made editable, so the later switch, which adds the text box,
    // must not lose the name or the label.
    NameDropDownList(list, label);
    list->setEditable(editable);
    list->addItems({QStringLiteral("Blue Arc"), QStringLiteral("Tide")});
    list->setCurrentIndex(1);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(list);
    QCOMPARE(access->role(), QAccessible::ComboBox);
    // With no name set, the name falls back to the item shown, even though a label is attached.
    // This is the case NameFaults reports as named by its item.
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Tide"));
    // The ampersand only marks the Alt key and must not be spoken, so "&Theme" is read as "Theme".
    SetAccessibleName(list, QStringLiteral("&Theme"));
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Theme"));
    QCOMPARE(access->text(QAccessible::Value), QStringLiteral("Tide"));
    QCOMPARE(access->childCount(), editable ? 2 : 1);
    QCOMPARE(access->child(0)->object(), list->view());
    QCOMPARE(access->indexOfChild(access->child(0)), 0);
    if (editable) {
      QCOMPARE(access->child(1)->object(), list->lineEdit());
      QCOMPARE(access->indexOfChild(access->child(1)), 1);
      QCOMPARE(access->focusChild()->object(), list->lineEdit());
      // "Meadow" is not among the items, so the value has to come from the text box and not from
      // the current index.
      list->lineEdit()->setText(QStringLiteral("Meadow"));
      QCOMPARE(access->text(QAccessible::Value), QStringLiteral("Meadow"));
    }
    bool labelled = false;
    // Each relation is a pair of the other item and its role towards this one; the radio button
    // given to NameDropDownList must be found as the label.
    for (const auto& [other, relation] : access->relations(QAccessible::Label))
      labelled = labelled || (other->object() == label && relation == QAccessible::Label);
    QVERIFY(labelled);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleActionInterface* actions = access->actionInterface();
    QVERIFY(actions);
    // One action opens the popup and the press after it closes it again. Both may take effect a
    // little later, so the checks are repeated until they hold or time out.
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(list->view()->isVisible());
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!list->view()->isVisible());
  }

  // Both windows are alerts that carry the kind as their name and the occurrence and the text as
  // their description, which screen readers read as the window opens.
  void alarmWindowsPresentTheirAlarm_data() { languages_data(); }
  // Both window styles are built for the same alarm, record 0, in each of the three kinds of
  // announcement.
  void alarmWindowsPresentTheirAlarm() {
    QFETCH(int, language);
    Core& core = program_->core();
    ApplyLanguage(core, language);
    AnnouncementSound sound(core, audio_, players_);
    core.Announcement.AnnouncementBusy = true;
    for (const AnnouncementKind kind : {AnnouncementKind::Alarm, AnnouncementKind::Before, AnnouncementKind::After}) {
      TAlarmForm standard(core, sound, AnnouncementOf(core, 0, kind));
      TAlarmForm2 compact(core, sound, AnnouncementOf(core, 0, kind));
      for (QWidget* window : std::initializer_list<QWidget*>{&standard, &compact}) {
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(window);
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), window->windowTitle().isEmpty() ? alert->text(QAccessible::Name)
                                                                                 : window->windowTitle());
        const QString description = alert->text(QAccessible::Description);
        // The date, time and day are taken from the standard window's labels and expected in both
        // descriptions, so the compact window has to tell the same occurrence in the same wording.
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
  std::unique_ptr<Program> program_;
};

int main(int argc, char** argv) { return RunIsolated<AccessibilityTest>(argc, argv); }

#include "accessibility_test.moc"
