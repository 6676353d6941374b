/*
 * Puts the options dialog together from its five pages, lets its controls react to each other and
 * handles its opening and closing. The constructor builds the pages before it connects anything,
 * because the connecting methods use the control pointers the pages fill in. Showing the dialog
 * runs FormShow; OK runs ButtonOKClick and then accept. OK and Cancel both end in done, which
 * stops the sound and puts back the volume read at construction.
 */
#include "ui/options/options_form.h"

#include <QAction>
#include <QFileInfo>
#include <QVBoxLayout>

#include "app/announcement_sound.h"
#include "platform/audio_output.h"
#include "state/core.h"
#include "ui/accessible_names.h"
#include "ui/options/arrow_spin_box.h"

namespace chimeron {
namespace {

// Index of the Sounds page, counted from 0 in the order in which the constructor adds the pages.
constexpr int kSoundsPage = 2;
// How often the enabling of the actions is looked at again while the dialog waits for the user:
// files can vanish and an alarm window can open at any time.
constexpr int kIdleCheckMs = 250;

}  // namespace

TOptionsForm::TOptionsForm(const OptionsServices& services, QWidget* owner)
    : QDialog(owner),
      core_(services.core),
      sound_(services.sound),
      audio_(services.audio),
      shell_(services.shell),
      files_(services.files) {
  // Read once, before a sound can be tried from this dialog; done puts this value back.
  SavedWaveVolume = audio_.VolumeWord();
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* column = new QVBoxLayout(this);
  // The dialog takes its size from the layout: the user cannot resize it, and it follows captions
  // that grow or shrink.
  column->setSizeConstraint(QLayout::SetFixedSize);
  PageControl = new QTabWidget(this);
  // A braced list is evaluated from left to right, so the pages are built and added in this order.
  // Moving BuildSoundsPage means changing kSoundsPage.
  for (QWidget* page : {BuildSettingsPage(), BuildViewPage(), BuildSoundsPage(), BuildFilesPage(), BuildAdvancedPage()})
    PageControl->addTab(page, QString());
  column->addWidget(PageControl);
  auto* buttons = new QHBoxLayout;
  column->addLayout(buttons);
  BtnOK = new QPushButton(this);
  BtnCancel = new QPushButton(this);
  BtnOK->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  auto* help = new QAction(this);
  help->setShortcut(Qt::Key_F1);
  // F1 works wherever the focus is inside the dialog, but not in the program's other windows.
  help->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(help);
  connect(help, &QAction::triggered, this, &TOptionsForm::helpRequested);
  connect(BtnOK, &QPushButton::clicked, this, [this] {
    // The settings are applied first; accept then closes the dialog through done.
    ButtonOKClick();
    accept();
  });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(PageControl, &QTabWidget::currentChanged, this, &TOptionsForm::PageChange);
  ConnectClickRules();
  ConnectSoundRows();
  ConnectButtons();
  NameControls();
  connect(&idle_, &QTimer::timeout, this, &TOptionsForm::UpdateActions);
  idle_.start(kIdleCheckMs);
}

TOptionsForm::~TOptionsForm() = default;

void TOptionsForm::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TOptionsForm::done(int result) {
  // However the dialog closes, a sound being tried stops and the volume is put back.
  sound_.StopSound();
  audio_.SetVolumeWord(SavedWaveVolume);
  QDialog::done(result);
}

// toggled and valueChanged also fire when code changes a control, so filling the pages applies
// these rules too. clicked and activated fire only for the user, so filling the pages starts no
// preview.
void TOptionsForm::ConnectClickRules() {
  connect(CBAlarmsNo, &QCheckBox::toggled, this, &TOptionsForm::CBAlarmsNoClick);
  connect(CBFiltr, &QCheckBox::toggled, this, &TOptionsForm::CBFiltrClick);
  connect(SEFiltr, &QSpinBox::valueChanged, this, &TOptionsForm::SEFiltrChange);
  connect(CBWindowStyle, &QCheckBox::toggled, this, &TOptionsForm::CBWindowStyleClick);
  connect(CBHistory, &QCheckBox::toggled, this, &TOptionsForm::CBHistoryClick);
  connect(CBBGColors, &QCheckBox::toggled, this, &TOptionsForm::UpdateColorPreview);
  connect(RBGraphic1, &QRadioButton::clicked, this, [this] {
    UpdatePictureSourceEnabling();
    PreviewTheme();
  });
  connect(RBGraphic2, &QRadioButton::clicked, this, [this] {
    UpdatePictureSourceEnabling();
    // Kinds count from 1 and the array from 0: kind 3 is at index 2.
    for (int kind = 1; kind <= 3; ++kind) PreviewPictureFile(pendingGraphic_[std::size_t(kind - 1)], kind);
  });
  connect(CBTheme, &QComboBox::activated, this, &TOptionsForm::PreviewTheme);
  connect(BtnChoseGraphic, &QPushButton::clicked, this, &TOptionsForm::ChoosePictureFile);
}

// Ticking CBAlarmsNo ticks and locks CBPreAlarmsNo; unticking it unlocks and unticks that box,
// whatever it held before.
void TOptionsForm::CBAlarmsNoClick() {
  CBPreAlarmsNo->setChecked(CBAlarmsNo->isChecked());
  CBPreAlarmsNo->setEnabled(!CBAlarmsNo->isChecked());
}

void TOptionsForm::CBFiltrClick() {
  SEFiltr->setEnabled(CBFiltr->isChecked());
  for (QCheckBox* box : CBFiltrRepeat) box->setEnabled(CBFiltr->isChecked());
}

void TOptionsForm::SEFiltrChange() {
  const OptionsFormTexts& t = core_.texts.OptionsForm;
  // A value of 1 takes StrFilter1, 2 and above StrFilter2.
  LFiltr2->setText(SEFiltr->value() == 1 ? t.StrFilter1 : t.StrFilter2);
  // The box stands between the two halves of one sentence, which together say what it is for.
  SetAccessibleName(SEFiltr, PlainCaption(t.CB3) + QStringLiteral(" … ") + LFiltr2->text());
}

void TOptionsForm::CBWindowStyleClick() {
  // The compact window always stays on top; leaving it brings back the stored choice.
  CBStayOnTop->setChecked(CBWindowStyle->isChecked() || core_.Settings.WindowStayOnTop);
  CBStayOnTop->setEnabled(!CBWindowStyle->isChecked());
}

void TOptionsForm::CBHistoryClick() { SpinEditHistory->setEnabled(CBHistory->isChecked()); }

void TOptionsForm::UpdateColorPreview() {
  static const QColor kLight[] = {QColor(183, 255, 183), QColor(255, 248, 198), QColor(255, 198, 198)};
  for (std::size_t k = 0; k < 3; ++k) {
    QPalette p = Shape[k]->palette();
    // The colour shows because BuildViewPage lets the frames fill their background. Unticked, all
    // three take the dialog's base colour.
    p.setColor(QPalette::Window, CBBGColors->isChecked() ? kLight[k] : palette().color(QPalette::Base));
    Shape[k]->setPalette(p);
  }
}

void TOptionsForm::UpdatePictureSourceEnabling() {
  CBTheme->setEnabled(RBGraphic1->isChecked());
  CBGraphic->setEnabled(!RBGraphic1->isChecked());
}

void TOptionsForm::PageChange(int page) {
  // A sound being tried stops when another page comes to the front.
  if (page != kSoundsPage) sound_.StopSound();
}

void TOptionsForm::ShowLockState() {
  // This order matters: a change of CBAlarmsNo makes CBAlarmsNoClick overwrite CBPreAlarmsNo, so
  // the stored value of the second box is set afterwards.
  CBAlarmsNo->setChecked(core_.Settings.AlarmsNo);
  CBPreAlarmsNo->setChecked(core_.Settings.PreAlarmsNo);
}

}  // namespace chimeron
