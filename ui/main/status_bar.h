#pragma once

#include <QHash>
#include <QPixmap>
#include <QWidget>

namespace chimeron {

class Core;

// The main window's five owner-drawn panels: date and time, the next-alarm summary, and the
// indicators of Filtr, PreAlarmsNo and AlarmsNo.
class StatusBar : public QWidget {
  Q_OBJECT

 public:
  StatusBar(Core& core, QWidget* parent);

  // The clock text changes once a minute; a change repaints the date-and-time panel.
  void SetClockText(const QString& text);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The panels' texts as one name, so that a screen reader reads what the pictures show.
  void NameForScreenReaders(const QStringList& panels);
  void DrawPanel(QPainter& painter, const QRect& rect, const QString& icon, const QString& text);

  Core& core_;
  QString clockText_;
  QHash<QString, QPixmap> icons_;
};

}  // namespace chimeron
