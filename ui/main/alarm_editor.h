#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <array>

#include "app/editor_fields.h"

namespace chimeron {

class Clock;
class PlainEditStyle;
struct MainFormTexts;

// The editor's controls in the lower half of the main window: date, time and text, repeat kind,
// weekdays and reminders, with the New/Cancel, Now and Add/Change buttons. The main window places
// the groups; this class fills and reads them.
class AlarmEditor : public QObject {
  Q_OBJECT

 public:
  AlarmEditor(const Clock& clock, const MainFormTexts& texts, QWidget* parent);

  EditorFields Fields() const;
  void SetFields(const EditorFields& fields);
  void SetEditorToNow();
  void ClearEditorFields();
  void UpdateMinuteBoxes();
  void UpdateMinuteLabels();
  // Captions and the Now button for add mode or change mode.
  void ShowMode(bool changing);
  void SetHistory(const QStringList& texts);
  void SetContentBoxStyle(bool dropDown);
  // The reminder windows' colours, or the plain window colour.
  void ColourMinuteBoxes(bool coloured);
  void ApplyTexts();

  QGroupBox* GBOnlyIn;
  std::array<QCheckBox*, 7> CBD;
  QGroupBox* RGRepeat;
  QButtonGroup* repeatButtons;
  QGroupBox* GBAlarm;
  QDateEdit* DatePicker;
  QTimeEdit* TimePicker;
  QComboBox* CBContent;
  QGroupBox* GBRemaind;
  QCheckBox* CBRemaind1;
  QSpinBox* SEBefore;
  QLabel* LBeforeMinutes;
  QCheckBox* CBRemaind2;
  QSpinBox* SEAfter;
  QLabel* LAfterMinutes;
  QPushButton* ButtonNow;
  QPushButton* ButtonNew;
  QPushButton* ButtonAdd;

 signals:
  // Enter in the text box with a text in it.
  void addRequested();
  void contentChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWeekdays(QWidget* parent);
  void BuildRepeat(QWidget* parent);
  void BuildAlarmGroup(QWidget* parent);
  void BuildReminders(QWidget* parent);
  void PlaceAfterReminder();

  PlainEditStyle* plainEditStyle_;
  const Clock& clock_;
  const MainFormTexts& texts_;
  bool changing_ = false;
};

}  // namespace chimeron
