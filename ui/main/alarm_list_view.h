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
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace chimeron
