#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace chimeron {

// A panel of credit lines that scroll upward one pixel per tick, each line centred and one text
// height high; after the last line has left the top they start again from the bottom. Lines may
// carry format codes (see CreditFormat). The panel scrolls only while it is visible.
class TScrollingCredits : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTickMs = 40;

  explicit TScrollingCredits(QWidget* parent = nullptr);

  void SetCredits(const QStringList& lines);
  void SetBackground(const QColor& colour);

  // One tick: the lines move up a pixel, or start again from the bottom.
  void Step();
  bool Scrolling() const { return timer_.isActive(); }
  // How far the lines have moved up since they last started at the bottom.
  int Offset() const { return offset_; }
  int LineHeight() const;
  // The pixels the lines travel from entering at the bottom to the last one leaving the top.
  int Travel() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QStringList lines_;
  QColor background_;
  QTimer timer_;
  int offset_ = 0;
};

}  // namespace chimeron
