/*
 * Builds the about dialog from fixed pixel positions, without layouts, and answers its few clicks.
 * The constructor sets colours and font first, then makes the header, the credits and the footer,
 * and last fills the licence box. Credits and licence share one area below the header, and the
 * licence button swaps which of them is hidden. The logo and the e-mail address are plain labels,
 * which have no click signal, so their mouse events come through eventFilter.
 */
#include "ui/about/about_form.h"

#include <QEvent>
#include <QFile>
#include <QScreen>
#include <algorithm>

#include "alarms/stored_text.h"
#include "app/credit_lines.h"
#include "app/help_links.h"
#include "platform/desktop_shell.h"
#include "platform/registered_name.h"
#include "state/core.h"
#include "state/main_view.h"

namespace chimeron {
namespace {

constexpr QSize kClientSize(406, 282);
const QColor kBackground(0, 51, 153);
const QColor kLabelText(214, 223, 245);
const QColor kPanel(99, 117, 214);
const QString kYearsAndMaker = QStringLiteral("\u00A9 2026 The Chimeron developers");

// The design's fonts by pixel size, in the desktop's sans-serif family.
QFont PixelFont(const QFont& base, int pixels, bool bold = false) {
  QFont font = base;
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Both roles are set because labels and the credits draw with WindowText, while the licence box
// draws with Text.
void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  widget->setPalette(palette);
}

// Window serves plain widgets and Base the text box. Without auto fill a plain child widget would
// let its parent's colour show through.
void SetBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::Base, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace

// The order counts: the Build methods derive their fonts from the form's own, so it is set before
// them, and LoadLicense writes into RichEdit, which BuildCredits makes. The window flags leave a
// title bar with a close button.
TAboutForm::TAboutForm(Core& core, Shell& shell, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      core_(core),
      shell_(shell) {
  setFixedSize(kClientSize);
  SetBackground(this, kBackground);
  SetTextColour(this, kLabelText);
  setFont(PixelFont(font(), 11));
  BuildHeader();
  BuildCredits();
  BuildFooter();
  LoadLicense();
}

void TAboutForm::BuildHeader() {
  ImageLogo = new QLabel(this);
  ImageLogo->setGeometry(16, 14, 32, 32);
  ImageLogo->setPixmap(QIcon(QStringLiteral(":/icons/chimeron.svg")).pixmap(32, 32));
  ImageLogo->installEventFilter(this);
  Chimeron = new QLabel(QStringLiteral("Chimeron"), this);
  Chimeron->setFont(PixelFont(font(), 17, true));
  Chimeron->move(52, 12);
  LVer = new QLabel(VersionString(true), this);
  LVer->setFont(PixelFont(font(), 13));
  LVer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LVer->setGeometry(52, 30, 83, 18);
  LYears = new QLabel(kYearsAndMaker, this);
  LYears->setGeometry(200, 17, 192, 13);
  LEmail = new QLabel(QStringLiteral("E-mail:"), this);
  LEmail->move(200, 33);
  LEmail2 = new QLabel(core_.Values.MakerEmail, this);
  LEmail2->move(234, 33);
  LEmail2->setCursor(Qt::PointingHandCursor);
  LEmail2->installEventFilter(this);
  // These labels were only moved, not given a size, so they are fitted to their text here, after
  // their fonts are set.
  for (QLabel* label : {Chimeron, LEmail, LEmail2}) label->adjustSize();
  // Without a maker's address there is no line to show.
  LEmail->setVisible(!core_.Values.MakerEmail.isEmpty());
  LEmail2->setVisible(!core_.Values.MakerEmail.isEmpty());
}

void TAboutForm::BuildCredits() {
  ScrollingCredits = new TScrollingCredits(this);
  ScrollingCredits->setGeometry(0, 65, 406, 152);
  ScrollingCredits->setFont(PixelFont(font(), 13));
  // This is the panel's own method, not the helper above: the panel fills itself with a stored
  // colour and takes only its text colour from the palette.
  ScrollingCredits->SetBackground(kPanel);
  SetTextColour(ScrollingCredits, Qt::white);
  ScrollingCredits->SetCredits(BuildCreditLines());
  // A backdrop for the 14 pixels left of the licence text, which itself spans 14 to 406. It is
  // made before RichEdit, so RichEdit lies on top of it.
  RichEditTab = new QWidget(this);
  RichEditTab->setGeometry(0, 65, 406, 153);
  SetBackground(RichEditTab, kPanel);
  RichEdit = new QPlainTextEdit(this);
  RichEdit->setGeometry(14, 65, 392, 152);
  RichEdit->setReadOnly(true);
  RichEdit->setFrameShape(QFrame::NoFrame);
  RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The box takes the focus by a click but not by Tab, which keeps Tab moving between the buttons.
  RichEdit->setFocusPolicy(Qt::ClickFocus);
  RichEdit->setAccessibleName(QStringLiteral("License"));
  RichEdit->setFont(PixelFont(font(), 13));
  SetBackground(RichEdit, kPanel);
  SetTextColour(RichEdit, Qt::white);
  // The dialog opens on the credits. BtnLicenseClick reads this hidden state to tell which way to
  // switch, so both widgets must start hidden.
  RichEditTab->hide();
  RichEdit->hide();
}

void TAboutForm::BuildFooter() {
  LReg = new QLabel(QStringLiteral("Registered by:"), this);
  LReg->move(16, 242);
  LUserName = new QLabel(RegisteredName(0) + QLatin1Char('\n') + RegisteredName(1), this);
  for (QLabel* label : {LReg, LUserName}) label->adjustSize();
  // The desktop's font may be wider than the design's: the names move right rather than overlap.
  LUserName->move(std::max(87, LReg->geometry().right() + 5), 242);
  BtnLicense = new QPushButton(QStringLiteral("&Show License"), this);
  BtnLicense->setGeometry(230, 238, 80, 23);
  BtnOk = new QPushButton(QStringLiteral("OK"), this);
  BtnOk->setGeometry(315, 238, 80, 23);
  BtnOk->setDefault(true);
  connect(BtnLicense, &QPushButton::clicked, this, &TAboutForm::BtnLicenseClick);
  connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutForm::LoadLicense() {
  // A licence that cannot be read leaves the area empty; the dialog works on without it.
  QFile file(core_.Values.ProgramDir + QStringLiteral("/License.txt"));
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.readAll();
  // readAll can return part of a file when reading fails, so the text is shown only if no error
  // was recorded.
  if (file.error() == QFileDevice::NoError) RichEdit->setPlainText(DecodeStoredText(bytes));
}

void TAboutForm::showEvent(QShowEvent* event) {
  // Caption and position are set at every showing, so the title follows the texts in use at that
  // time. The centre is that of the available area, which leaves out panels and docks.
  setWindowTitle(core_.texts.AboutForm.Caption);
  if (QScreen* screen = this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  QDialog::showEvent(event);
}

void TAboutForm::BtnLicenseClick() {
  // isHidden tells whether the box itself was hidden, whatever the state of the dialog, so the
  // switch also works while the dialog is not on screen. The first click finds it hidden, shows
  // the licence and renames the button.
  const bool showLicense = RichEdit->isHidden();
  BtnLicense->setText(showLicense ? QStringLiteral("&Hide License") : QStringLiteral("&Show License"));
  ScrollingCredits->setVisible(!showLicense);
  RichEditTab->setVisible(showLicense);
  RichEdit->setVisible(showLicense);
}

void TAboutForm::LEmail2Click() { shell_.Open(MailtoAddress(core_.Values.MakerEmail, VersionString(true))); }

void TAboutForm::ImageLogoDblClick() {
  core_.UpdateSettings([](TSettings& s) { s.ListColorize = !s.ListColorize; });
  core_.SaveSettings();
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ImageLogo && event->type() == QEvent::MouseButtonDblClick) {
    ImageLogoDblClick();
    return true;
  }
  // Enter and Leave only change the colour and go on to the base class; a release opens the link
  // and ends there.
  if (watched == LEmail2) {
    switch (event->type()) {
      case QEvent::Enter: SetTextColour(LEmail2, Qt::white); break;
      case QEvent::Leave: SetTextColour(LEmail2, kLabelText); break;
      case QEvent::MouseButtonRelease: LEmail2Click(); return true;
      default: break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace chimeron
