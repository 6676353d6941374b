// The five pages of the options dialog. Layouts place every control, so that captions of any
// length in any language push the controls that follow them and nothing is cut off.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/drop_down_list_access.h"
#include "ui/options/arrow_spin_box.h"
#include "ui/options/options_form.h"

namespace chimeron {
namespace {

constexpr QSize kPreviewSize(50, 159);
constexpr QSize kShapeSize(72, 160);
constexpr int kIconSize = 16;

// Aligned to the top, so that spare height gathers below the controls and does not spread them
// apart.
QVBoxLayout* Column(QWidget* owner) {
  auto* layout = new QVBoxLayout(owner);
  layout->setAlignment(Qt::AlignTop);
  return layout;
}

// The parent layout takes ownership of the row. Callers add a stretch at the end to keep the
// controls at the left, or at the start to push them to the right.
QHBoxLayout* Row(QBoxLayout* parent) {
  auto* row = new QHBoxLayout;
  parent->addLayout(row);
  return row;
}

// The icon comes from the parent's style and so matches the look of the desktop. With auto-raise
// the button looks flat until the mouse is over it.
QToolButton* IconButton(QStyle::StandardPixmap icon, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setAutoRaise(true);
  return button;
}

QLabel* IconLabel(QStyle::StandardPixmap icon, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(parent->style()->standardIcon(icon).pixmap(kIconSize, kIconSize));
  return label;
}

}  // namespace

// The page has no parent yet; the constructor adds it to PageControl, which takes it over. The
// same holds for the other four pages.
QWidget* TOptionsForm::BuildSettingsPage() {
  auto* page = new QWidget;
  QVBoxLayout* column = Column(page);
  GBAlarms = new QGroupBox(page);
  column->addWidget(GBAlarms);
  QVBoxLayout* group = Column(GBAlarms);
  CBAlarmsNo = new QCheckBox(GBAlarms);
  CBPreAlarmsNo = new QCheckBox(GBAlarms);
  group->addWidget(CBAlarmsNo);
  group->addWidget(CBPreAlarmsNo);
  QHBoxLayout* filter = Row(group);
  CBFiltr = new QCheckBox(GBAlarms);
  // Runs from 1 to 168 in steps of 1 and starts at 24. A value set from code outside that range is
  // brought to the nearer end, so 200 would show as 168.
  SEFiltr = new ArrowSpinBox(1, 168, 1, 24, GBAlarms);
  LFiltr2 = new QLabel(GBAlarms);
  LFiltr2->setBuddy(SEFiltr);
  filter->addWidget(CBFiltr);
  filter->addWidget(SEFiltr);
  filter->addWidget(LFiltr2);
  filter->addStretch();
  QHBoxLayout* repeats = Row(group);
  LFiltr3 = new QLabel(GBAlarms);
  // The indent shows that this row depends on CBFiltr above it, whose CBFiltrClick enables and
  // disables these boxes.
  repeats->addSpacing(20);
  repeats->addWidget(LFiltr3);
  // A reference to each pointer, so that the loop fills the array itself; a copy would leave the
  // members unset.
  for (QCheckBox*& box : CBFiltrRepeat) {
    box = new QCheckBox(GBAlarms);
    repeats->addWidget(box);
  }
  repeats->addStretch();
  CBWindowStyle = new QCheckBox(page);
  CBStayOnTop = new QCheckBox(page);
  CBAutostart = new QCheckBox(page);
  column->addWidget(CBWindowStyle);
  column->addWidget(CBStayOnTop);
  column->addWidget(CBAutostart);
  return page;
}

// Grid rows 0 and 1 pair a radio button with its list, row 2 holds the preview heading and row 3
// the previews. The last two span all three columns.
QWidget* TOptionsForm::BuildViewPage() {
  auto* page = new QWidget;
  QVBoxLayout* column = Column(page);
  GBGraphic = new QGroupBox(page);
  column->addWidget(GBGraphic);
  auto* grid = new QGridLayout(GBGraphic);
  RBGraphic1 = new QRadioButton(GBGraphic);
  CBTheme = new QComboBox(GBGraphic);
  CBTheme->setMaxVisibleItems(7);
  // Both radio buttons have GBGraphic as parent, which is what makes them exclude each other.
  RBGraphic2 = new QRadioButton(GBGraphic);
  CBGraphic = new QComboBox(GBGraphic);
  BtnChoseGraphic = new QPushButton(GBGraphic);
  // The radio buttons beside the lists say what each list chooses.
  NameDropDownList(CBTheme, RBGraphic1);
  NameDropDownList(CBGraphic, RBGraphic2);
  grid->addWidget(RBGraphic1, 0, 0);
  grid->addWidget(CBTheme, 0, 1);
  grid->addWidget(RBGraphic2, 1, 0);
  grid->addWidget(CBGraphic, 1, 1);
  grid->addWidget(BtnChoseGraphic, 1, 2);
  // The column of the lists takes the spare width; the radio buttons and the file button keep
  // their own.
  grid->setColumnStretch(1, 1);
  LPreview = new QLabel(GBGraphic);
  grid->addWidget(LPreview, 2, 0, 1, 3);
  auto* previews = new QHBoxLayout;
  grid->addLayout(previews, 3, 0, 1, 3);
  for (std::size_t k = 0; k < 3; ++k) {
    ImgGraphic[k] = new QLabel(GBGraphic);
    ImgGraphic[k]->setFixedSize(kPreviewSize);
    Shape[k] = new QFrame(GBGraphic);
    Shape[k]->setFixedSize(kShapeSize);
    Shape[k]->setFrameShape(QFrame::Box);
    // Without this the frame would not paint the window colour that UpdateColorPreview puts into
    // its palette.
    Shape[k]->setAutoFillBackground(true);
    // A child of the frame, which has no layout, so the geometry set below stays as it is. With a
    // frame 72 wide the label is 70 wide and covers x from 1 to 70, leaving the border at 0 and 71
    // free.
    LGrPrA[k] = new QLabel(Shape[k]);
    LGrPrA[k]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Inside the one-pixel frame, so that a long short date still fits.
    LGrPrA[k]->setGeometry(1, 8, kShapeSize.width() - 2, 20);
    previews->addWidget(ImgGraphic[k]);
    previews->addWidget(Shape[k]);
    previews->addSpacing(8);
  }
  previews->addStretch();
  CBBGColors = new QCheckBox(page);
  CBTitle = new QCheckBox(page);
  column->addWidget(CBBGColors);
  column->addWidget(CBTitle);
  return page;
}

// Grid row 0 holds RBSnd1, rows 1 to 3 the sound rows, and row 4 RBSnd2 with its play button. The
// outer two span the ten columns that BuildSoundRow fills.
QWidget* TOptionsForm::BuildSoundsPage() {
  auto* page = new QWidget;
  QVBoxLayout* column = Column(page);
  GBSounds = new QGroupBox(page);
  column->addWidget(GBSounds);
  auto* grid = new QGridLayout(GBSounds);
  RBSnd1 = new QRadioButton(GBSounds);
  grid->addWidget(RBSnd1, 0, 0, 1, 10);
  // GBSounds has to exist by now, as BuildSoundRow makes it the parent of its controls.
  for (int r = 0; r < 3; ++r) BuildSoundRow(r, grid);
  // In a nested layout, yet still a child of GBSounds, so it and RBSnd1 exclude each other.
  RBSnd2 = new QRadioButton(GBSounds);
  SBSndPlay4 = IconButton(QStyle::SP_MediaPlay, GBSounds);
  auto* speaker = new QHBoxLayout;
  speaker->addWidget(RBSnd2);
  speaker->addWidget(SBSndPlay4);
  speaker->addStretch();
  grid->addLayout(speaker, 4, 0, 1, 10);
  CBSndMediaPause = new QCheckBox(page);
  column->addWidget(CBSndMediaPause);
  return page;
}

void TOptionsForm::BuildSoundRow(int r, QGridLayout* grid) {
  QWidget* owner = GBSounds;
  SoundRow& row = Rows[std::size_t(r)];
  row.CBSnd = new QCheckBox(owner);
  row.ImgSnd = new QLabel(owner);
  // The fixed size keeps the space in the row even while the label shows no picture.
  row.ImgSnd->setFixedSize(kIconSize, kIconSize);
  row.SBSndSelect = new QPushButton(owner);
  row.SBSndDelete = IconButton(QStyle::SP_DialogDiscardButton, owner);
  row.SBSndPlay = IconButton(QStyle::SP_MediaPlay, owner);
  row.SBSndStop = IconButton(QStyle::SP_MediaStop, owner);
  row.CBSndRepeat = new QCheckBox(owner);
  row.ImgVL = IconLabel(QStyle::SP_MediaVolumeMuted, owner);
  row.TBVolume = new QSlider(Qt::Horizontal, owner);
  row.TBVolume->setRange(0, 100);
  // Nothing listens to the slider yet, since the constructor calls ConnectSoundRows after the
  // pages are built, so this changes no volume.
  row.TBVolume->setValue(100);
  row.TBVolume->setMinimumWidth(80);
  row.ImgVH = IconLabel(QStyle::SP_MediaVolume, owner);
  // Row 0 of the grid belongs to RBSnd1, so r = 0, 1 and 2 go to grid rows 1, 2 and 3.
  const int line = r + 1;
  int c = 0;
  // The order of this list is the order of the columns, from 0 for CBSnd to 9 for ImgVH. The
  // element type is spelled out because no common type can be deduced from different widget
  // classes.
  for (QWidget* w : std::initializer_list<QWidget*>{row.CBSnd, row.ImgSnd, row.SBSndSelect, row.SBSndDelete,
                                                    row.SBSndPlay, row.SBSndStop, row.CBSndRepeat, row.ImgVL,
                                                    row.TBVolume, row.ImgVH})
    grid->addWidget(w, line, c++);
  // Column 8 is TBVolume, so the slider takes the spare width. A control added before it in the
  // list shifts this number, and the column spans in BuildSoundsPage grow with the list.
  grid->setColumnStretch(8, 1);
}

QWidget* TOptionsForm::BuildFilesPage() {
  auto* page = new QWidget;
  QVBoxLayout* column = Column(page);
  GBAlarmsFile = new QGroupBox(page);
  column->addWidget(GBAlarmsFile);
  QVBoxLayout* file = Column(GBAlarmsFile);
  LFile = new QLabel(GBAlarmsFile);
  // Wrapping keeps a long text from widening the whole dialog, whose size follows its layout.
  LFile->setWordWrap(true);
  file->addWidget(LFile);
  QHBoxLayout* fileButtons = Row(file);
  ButtonFileExp = new QPushButton(GBAlarmsFile);
  ButtonFileImp = new QPushButton(GBAlarmsFile);
  fileButtons->addStretch();
  fileButtons->addWidget(ButtonFileExp);
  fileButtons->addWidget(ButtonFileImp);
  GBLog = new QGroupBox(page);
  column->addWidget(GBLog);
  // Row 0 holds the heading of the event boxes. Rows 1 to 3 each hold an event box at the left and
  // one line of file details in columns 1 and 2, and row 4 the size box and the log buttons.
  auto* grid = new QGridLayout(GBLog);
  LLogEv = new QLabel(GBLog);
  grid->addWidget(LLogEv, 0, 0);
  for (std::size_t k = 0; k < 3; ++k) {
    CBLog[k] = new QCheckBox(GBLog);
    grid->addWidget(CBLog[k], int(k) + 1, 0);
    LLog[k] = new QLabel(GBLog);
    // The dashes stand until ShowLogInfo puts in the size and the two times.
    LLogValue[k] = new QLabel(QStringLiteral("---"), GBLog);
    grid->addWidget(LLog[k], int(k) + 1, 1);
    grid->addWidget(LLogValue[k], int(k) + 1, 2);
  }
  auto* size = new QHBoxLayout;
  LLogSize = new QLabel(GBLog);
  // Runs from 16 to 1024 in steps of 16 and starts at 256, so one press of the up arrow gives 272.
  SELogSize = new ArrowSpinBox(16, 1024, 16, 256, GBLog);
  LogKB = new QLabel(QStringLiteral("KB"), GBLog);
  // The labels around the minute and size boxes are linked to them for screen readers.
  LLogSize->setBuddy(SELogSize);
  size->addWidget(LLogSize);
  size->addWidget(SELogSize);
  size->addWidget(LogKB);
  size->addStretch();
  grid->addLayout(size, 4, 0);
  auto* logButtons = new QHBoxLayout;
  BtnLogShow = new QPushButton(GBLog);
  BtnLogDel = new QPushButton(GBLog);
  logButtons->addStretch();
  logButtons->addWidget(BtnLogShow);
  logButtons->addWidget(BtnLogDel);
  // Spans the caption and value columns, so that the buttons end at the right edge of the group.
  grid->addLayout(logButtons, 4, 1, 1, 2);
  // The values get the spare width, while the event boxes keep at least the 180 pixels set next.
  grid->setColumnStretch(2, 1);
  grid->setColumnMinimumWidth(0, 180);
  return page;
}

QWidget* TOptionsForm::BuildAdvancedPage() {
  auto* page = new QWidget;
  QVBoxLayout* column = Column(page);
  GBMainWindow = new QGroupBox(page);
  column->addWidget(GBMainWindow);
  QVBoxLayout* main = Column(GBMainWindow);
  CBShortcut = new QCheckBox(GBMainWindow);
  CBStick = new QCheckBox(GBMainWindow);
  CBFastPaste = new QCheckBox(GBMainWindow);
  main->addWidget(CBShortcut);
  main->addWidget(CBStick);
  main->addWidget(CBFastPaste);
  GBAutoComplete = new QGroupBox(page);
  column->addWidget(GBAutoComplete);
  QVBoxLayout* history = Column(GBAutoComplete);
  QHBoxLayout* historyRow = Row(history);
  CBHistory = new QCheckBox(GBAutoComplete);
  // Runs from 1 to 100 and starts at 50; CBHistoryClick enables it only while CBHistory is ticked.
  SpinEditHistory = new ArrowSpinBox(1, 100, 1, 50, GBAutoComplete);
  ButtonClearHist = new QPushButton(GBAutoComplete);
  historyRow->addWidget(CBHistory);
  historyRow->addWidget(SpinEditHistory);
  // Between the box and the button, so that the button moves to the right edge while the other two
  // stay at the left.
  historyRow->addStretch();
  historyRow->addWidget(ButtonClearHist);
  GBDefaults = new QGroupBox(page);
  column->addWidget(GBDefaults);
  QVBoxLayout* restore = Column(GBDefaults);
  LRestore = new QLabel(GBDefaults);
  LRestore->setWordWrap(true);
  restore->addWidget(LRestore);
  QHBoxLayout* restoreRow = Row(restore);
  // Only created here; ConnectButtons ties it to ButtonClearRegClick once all pages are built.
  ButtonClearReg = new QPushButton(GBDefaults);
  restoreRow->addStretch();
  restoreRow->addWidget(ButtonClearReg);
  return page;
}

}  // namespace chimeron
