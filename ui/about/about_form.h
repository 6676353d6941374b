#pragma once

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/about/scrolling_credits.h"

namespace chimeron {

class Core;
class Shell;

// The about dialog: name, full version, maker, e-mail link, registered owner, the scrolling
// credits and, on request, the licence text of "License.txt" beside the program.
class TAboutForm : public QDialog {
  Q_OBJECT

 public:
  TAboutForm(Core& core, Shell& shell, QWidget* parent = nullptr);

  // Switches between the credits and the licence text.
  void BtnLicenseClick();
  // Opens the e-mail link to the maker.
  void LEmail2Click();
  // Switches the tint of every other row of the alarm list, redraws it and saves at once.
  void ImageLogoDblClick();

  QLabel* ImageLogo;
  QLabel* Chimeron;
  QLabel* LVer;
  QLabel* LYears;
  QLabel* LEmail;
  QLabel* LEmail2;
  TScrollingCredits* ScrollingCredits;
  QWidget* RichEditTab;
  QPlainTextEdit* RichEdit;
  QLabel* LReg;
  QLabel* LUserName;
  QPushButton* BtnLicense;
  QPushButton* BtnOk;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildHeader();
  void BuildCredits();
  void BuildFooter();
  void LoadLicense();

  Core& core_;
  Shell& shell_;
};

}  // namespace chimeron
