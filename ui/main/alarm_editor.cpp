/*
 * Builds the controls in which an alarm is entered or changed, and carries their contents to and
 * from an EditorFields value. Fields reads the controls and SetFields fills them, while ShowMode
 * switches between adding and changing and resets the controls when a change ends. Signals from
 * the check boxes and minute boxes keep the enabled state, the labels and the layout of the
 * reminders in step. The editor stores no alarm itself: Enter in a filled text box only emits
 * addRequested, and edits to the text emit contentChanged.
 */
#include "ui/main/alarm_editor.h"

#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <optional>

#include "alarms/alarm_rec.h"
#include "i18n/date_format.h"
#include "i18n/texts.h"
#include "platform/clock.h"
#include "ui/accessible_names.h"
#include "ui/drop_down_list_access.h"
#include "ui/main/byte_limit_validator.h"
#include "ui/main/plain_edit_style.h"
#include "ui/main/typed_time_entry.h"

namespace chimeron {
namespace {

// The position in this table is also the radio button's id and its row, so the order has to match
// the texts listed in ApplyTexts.
constexpr char kRepeatKinds[] = {kRepeatNone, kRepeatDaily, kRepeatWeekly, kRepeatMonthly, kRepeatYearly};
// The second reminder's usual left edge, and the least that PlaceAfterReminder gives it.
constexpr int kAfterReminderLeft = 158;
const QColor kBeforeBox(255, 248, 198);
const QColor kAfterBox(255, 198, 198);

QSpinBox* MinuteBox(QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setRange(1, 180);
  box->setValue(15);
  // Changed only with its arrows.
  if (auto* edit = box->findChild<QLineEdit*>()) edit->setReadOnly(true);
  return box;
}

// Starts from the application's palette, not the box's own, so passing no colour takes an earlier
// tint away again.
void PaintBase(QWidget* box, const std::optional<QColor>& color) {
  QPalette p = QApplication::palette(box);
  if (color) p.setColor(QPalette::Base, *color);
  box->setPalette(p);
}

// "HH:mm" where the locale uses the 24-hour clock, else "h:mm AP".
QString TimeFormat() {
  return ShortTimeFormat().contains(u'a', Qt::CaseInsensitive) ? QStringLiteral("h:mm AP") : QStringLiteral("HH:mm");
}

}  // namespace

// The groups and buttons have to exist before ApplyTexts, which writes to nearly all of them. They
// belong to the parent widget and are only sized here, not positioned.
AlarmEditor::AlarmEditor(const Clock& clock, const MainFormTexts& texts, QWidget* parent)
    : QObject(parent), clock_(clock), texts_(texts) {
  BuildWeekdays(parent);
  BuildRepeat(parent);
  BuildAlarmGroup(parent);
  BuildReminders(parent);
  ButtonNow = new QPushButton(parent);
  ButtonNew = new QPushButton(parent);
  ButtonAdd = new QPushButton(parent);
  for (QPushButton* b : {ButtonNow, ButtonNew, ButtonAdd}) b->resize(83, 25);
  connect(ButtonNow, &QPushButton::clicked, this, &AlarmEditor::SetEditorToNow);
  ApplyTexts();
  ShowMode(false);
  SetEditorToNow();
  ClearEditorFields();
}

void AlarmEditor::BuildWeekdays(QWidget* parent) {
  GBOnlyIn = new QGroupBox(parent);
  GBOnlyIn->resize(122, 156);
  for (int k = 0; k < 7; ++k) {
    CBD[std::size_t(k)] = new QCheckBox(GBOnlyIn);
    // Rows are 19 pixels apart: the seventh starts at 20 + 19 * 6 = 134 and ends at 152, inside
    // the group's 156.
    CBD[std::size_t(k)]->setGeometry(10, 20 + 19 * k, 108, 18);
  }
}

void AlarmEditor::BuildRepeat(QWidget* parent) {
  RGRepeat = new QGroupBox(parent);
  RGRepeat->resize(122, 120);
  repeatButtons = new QButtonGroup(this);
  for (int k = 0; k < 5; ++k) {
    auto* radio = new QRadioButton(RGRepeat);
    radio->setGeometry(10, 20 + 19 * k, 108, 18);
    repeatButtons->addButton(radio, k);
  }
}

void AlarmEditor::BuildAlarmGroup(QWidget* parent) {
  GBAlarm = new QGroupBox(parent);
  GBAlarm->resize(308, 72);
  DatePicker = new QDateEdit(GBAlarm);
  DatePicker->setGeometry(8, 18, 206, 24);
  DatePicker->setCalendarPopup(true);
  DatePicker->setDateRange(kFirstEditorDate, kLastEditorDate);
  DatePicker->setDisplayFormat(LongDateFormat());
  TimePicker = new QTimeEdit(GBAlarm);
  TimePicker->setGeometry(220, 18, 80, 24);
  TimePicker->setDisplayFormat(TimeFormat());
  new TypedTimeEntry(TimePicker);
  CBContent = new QComboBox(GBAlarm);
  // Called before anything can ask for the box's accessibility. There is no label beside it, so
  // its name comes from ApplyTexts alone.
  NameDropDownList(CBContent, nullptr);
  CBContent->setGeometry(8, 44, 292, 24);
  // Has to come before the validator, the completer and the line edit are used below, since a list
  // that is not editable has none of them.
  CBContent->setEditable(true);
  // Enter does not add the typed text to the list; the entries come from SetHistory.
  CBContent->setInsertPolicy(QComboBox::NoInsert);
  CBContent->setMaxVisibleItems(7);
  plainEditStyle_ = new PlainEditStyle;
  // A widget does not own the style set on it, so the box is made its parent and deletes it.
  plainEditStyle_->setParent(CBContent);
  CBContent->setValidator(new ByteLimitValidator(kMaxContentBytes, CBContent));
  // The text is kept as typed: a stored text differing only in letter case does not replace it.
  CBContent->completer()->setCaseSensitivity(Qt::CaseSensitive);
  // Keys reach the box itself (its line edit is fed from there) or, sent directly, the line edit.
  for (QWidget* w : {static_cast<QWidget*>(DatePicker), static_cast<QWidget*>(TimePicker),
                     static_cast<QWidget*>(CBContent), static_cast<QWidget*>(CBContent->lineEdit())})
    w->installEventFilter(this);
  // Also fires when the program sets the text, as in SetFields, ClearEditorFields and SetHistory.
  connect(CBContent->lineEdit(), &QLineEdit::textChanged, this, &AlarmEditor::contentChanged);
}

void AlarmEditor::BuildReminders(QWidget* parent) {
  GBRemaind = new QGroupBox(parent);
  GBRemaind->resize(308, 52);
  CBRemaind1 = new QCheckBox(GBRemaind);
  CBRemaind1->setGeometry(8, 22, 18, 20);
  SEBefore = MinuteBox(GBRemaind);
  SEBefore->setGeometry(26, 20, 44, 24);
  LBeforeMinutes = new QLabel(GBRemaind);
  LBeforeMinutes->setGeometry(73, 22, 84, 20);
  CBRemaind2 = new QCheckBox(GBRemaind);
  CBRemaind2->setGeometry(158, 22, 18, 20);
  SEAfter = MinuteBox(GBRemaind);
  SEAfter->setGeometry(176, 20, 44, 24);
  LAfterMinutes = new QLabel(GBRemaind);
  LAfterMinutes->setGeometry(223, 22, 82, 20);
  // The labels after the minute boxes name them for screen readers.
  LBeforeMinutes->setBuddy(SEBefore);
  LAfterMinutes->setBuddy(SEAfter);
  // These signals come only when a state or value really changes, which is why SetFields and
  // ClearEditorFields also call UpdateMinuteBoxes themselves.
  for (QCheckBox* box : {CBRemaind1, CBRemaind2}) connect(box, &QCheckBox::toggled, this, &AlarmEditor::UpdateMinuteBoxes);
  for (QSpinBox* box : {SEBefore, SEAfter}) connect(box, &QSpinBox::valueChanged, this, &AlarmEditor::UpdateMinuteLabels);
}

void AlarmEditor::ApplyTexts() {
  GBOnlyIn->setTitle(texts_.GroupOnlyOn);
  for (int k = 0; k < 7; ++k) CBD[std::size_t(k)]->setText(WeekdayName(k + 1));
  RGRepeat->setTitle(texts_.GroupRepeat);
  const QString repeats[] = {texts_.Repeat0, texts_.RepeatD, texts_.RepeatW, texts_.RepeatM, texts_.RepeatY};
  for (int k = 0; k < 5; ++k) repeatButtons->button(k)->setText(repeats[k]);
  GBAlarm->setTitle(texts_.GroupAlarm);
  GBRemaind->setTitle(texts_.GroupRemaind);
  // The group's title names none of its boxes on its own.
  SetAccessibleName(DatePicker, texts_.ListViewDate);
  SetAccessibleName(TimePicker, texts_.ListViewTime);
  SetAccessibleName(CBContent, texts_.ListViewBody);
  SetAccessibleName(CBRemaind1, PlainCaption(texts_.GroupRemaind) + QStringLiteral(": ") + texts_.RemaindBefore2);
  SetAccessibleName(CBRemaind2, PlainCaption(texts_.GroupRemaind) + QStringLiteral(": ") + texts_.RemaindAfter2);
  ButtonNow->setText(texts_.BtnNow);
  // Passing the present mode only renews the button texts: it does not count as leaving change
  // mode, so what is in the fields stays.
  ShowMode(changing_);
  // Besides the wording this moves the second reminder, as the new label may be wider or narrower.
  UpdateMinuteLabels();
}

void AlarmEditor::ShowMode(bool changing) {
  // However change mode ends (a change, Cancel, an import replacing the list), the fields held
  // the alarm being changed; kept, a later "Add" would copy it.
  const bool leavingChange = changing_ && !changing;
  changing_ = changing;
  if (leavingChange) {
    SetEditorToNow();
    ClearEditorFields();
  }
  ButtonNow->setVisible(changing);
  ButtonNew->setText(changing ? texts_.BtnCancel : texts_.BtnNew);
  ButtonAdd->setText(changing ? texts_.BtnChange : texts_.BtnAdd);
}

EditorFields AlarmEditor::Fields() const {
  EditorFields f;
  f.date = DatePicker->date();
  // Drops the seconds that SetEditorToNow leaves in the picker: 07:30:45 is read as 07:30:00.
  f.time = QTime(TimePicker->time().hour(), TimePicker->time().minute());
  f.content = CBContent->currentText();
  // checkedId is -1 while no button is checked; that is raised to 0 and read as no repeat.
  f.repeatKind = kRepeatKinds[std::max(0, repeatButtons->checkedId())];
  for (std::size_t k = 0; k < 7; ++k) f.onlyOn[k] = CBD[k]->isChecked();
  f.remindBefore = CBRemaind1->isChecked();
  f.beforeMinutes = SEBefore->value();
  f.remindAfter = CBRemaind2->isChecked();
  f.afterMinutes = SEAfter->value();
  return f;
}

// A repeat kind missing from the table leaves the checked button as it was. Minutes outside 1 to
// 180 are brought to the nearer limit by the boxes.
void AlarmEditor::SetFields(const EditorFields& f) {
  DatePicker->setDate(f.date);
  TimePicker->setTime(f.time);
  CBContent->setEditText(f.content);
  for (int k = 0; k < 5; ++k)
    if (kRepeatKinds[k] == f.repeatKind) repeatButtons->button(k)->setChecked(true);
  for (std::size_t k = 0; k < 7; ++k) CBD[k]->setChecked(f.onlyOn[k]);
  CBRemaind1->setChecked(f.remindBefore);
  SEBefore->setValue(f.beforeMinutes);
  CBRemaind2->setChecked(f.remindAfter);
  SEAfter->setValue(f.afterMinutes);
  UpdateMinuteBoxes();
}

void AlarmEditor::SetEditorToNow() {
  const QDateTime now = clock_.now();
  DatePicker->setDate(now.date());
  TimePicker->setTime(now.time());
}

// Leaves the date and time alone; a full reset calls SetEditorToNow as well. Checking button 0
// unchecks the others, because the button group is exclusive.
void AlarmEditor::ClearEditorFields() {
  CBContent->setEditText(QString());
  repeatButtons->button(0)->setChecked(true);
  CBRemaind1->setChecked(false);
  CBRemaind2->setChecked(false);
  SEBefore->setValue(15);
  SEAfter->setValue(15);
  for (QCheckBox* box : CBD) box->setChecked(false);
  UpdateMinuteBoxes();
}

void AlarmEditor::UpdateMinuteBoxes() {
  SEBefore->setEnabled(CBRemaind1->isChecked());
  SEAfter->setEnabled(CBRemaind2->isChecked());
}

// The value 1 takes the singular wording.
void AlarmEditor::UpdateMinuteLabels() {
  LBeforeMinutes->setText(SEBefore->value() == 1 ? texts_.RemaindBefore1 : texts_.RemaindBefore2);
  LAfterMinutes->setText(SEAfter->value() == 1 ? texts_.RemaindAfter1 : texts_.RemaindAfter2);
  PlaceAfterReminder();
}

void AlarmEditor::PlaceAfterReminder() {
  // The second reminder starts where the first one's label ends, with a gap, so that a long
  // label never runs into the second check box.
  constexpr int kGap = 8;
  const int labelWidth = LBeforeMinutes->fontMetrics().horizontalAdvance(LBeforeMinutes->text());
  LBeforeMinutes->resize(labelWidth + 2, LBeforeMinutes->height());
  // QRect's right() is the last pixel inside, hence the + 1. A label 60 pixels wide ends at 73 +
  // 62 = 135, so the check box stays at 158; one of 100 ends at 175 and moves it to 183.
  const int left = std::max(kAfterReminderLeft, LBeforeMinutes->geometry().right() + 1 + kGap);
  CBRemaind2->move(left, CBRemaind2->y());
  SEAfter->move(left + 18, SEAfter->y());
  const int labelLeft = SEAfter->geometry().right() + 1 + 3;
  // The last label takes what is left of the group. With the check box at 183 the minute box spans
  // 201 to 245, so the label starts at 248 and gets 308 - 3 - 248 = 57 pixels.
  LAfterMinutes->setGeometry(labelLeft, LAfterMinutes->y(), GBRemaind->width() - 3 - labelLeft, LAfterMinutes->height());
}

// Clearing the list empties the text box, and adding to an empty list selects its first entry, so
// the user's text is saved first and put back last.
void AlarmEditor::SetHistory(const QStringList& texts) {
  const QString text = CBContent->currentText();
  CBContent->clear();
  CBContent->addItems(texts);
  CBContent->setEditText(text);
}

void AlarmEditor::SetContentBoxStyle(bool dropDown) {
  // Without the history the box is a plain text field: no list button.
  CBContent->setStyle(dropDown ? QApplication::style() : plainEditStyle_);
}

void AlarmEditor::ColourMinuteBoxes(bool coloured) {
  PaintBase(SEBefore, coloured ? std::optional(kBeforeBox) : std::nullopt);
  PaintBase(SEAfter, coloured ? std::optional(kAfterBox) : std::nullopt);
}

// Enter leads from the date to the time, then to the text, and from there asks for the alarm to be
// added.
bool AlarmEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  if (watched == DatePicker) {
    TimePicker->setFocus();
  } else if (watched == TimePicker) {
    // The last branch serves both the box and its line edit. With no text, Enter does nothing
    // there.
    CBContent->setFocus();
  } else if (!CBContent->currentText().isEmpty()) {
    emit addRequested();
  }
  // Enter is consumed in every case, so it reaches neither the control nor a default button of the
  // window, and a key caught at the box is not handled again at its line edit.
  return true;
}

}  // namespace chimeron
