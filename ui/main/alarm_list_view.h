#pragma once

#include <QTreeView>
#include <vector>

namespace chimeron {

// The report-style alarm list: several rows may be selected; keys and the right click become
// commands for the main window.
class AlarmListView : public QTreeView {
  Q_OBJECT

 public:
  explicit AlarmListView(QWidget* parent);

  // The selected rows, ascending.
  std::vector<int> SelectedRows() const;
  // The Content column takes whatever width the fixed columns leave.
  void FitColumns();

 signals:
  void deleteRequested(bool withoutQuestion);
  void toggleRequested();
  void skipRequested();
  void menuRequested(const QPoint& globalPos);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void ReplayActivatingClick();

  // The row pressed while the window was inactive, until the activation has been seen.
  int activatingClickRow_ = -1;
};

}  // namespace chimeron
