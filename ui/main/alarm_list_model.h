#pragma once

#include <QAbstractTableModel>

#include "ui/main/row_icons.h"

namespace chimeron {

class Core;

// AlarmList as the list view's rows: row i is AlarmList[i].
class AlarmListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit AlarmListModel(const Core& core);

  // Rebuilds all rows from AlarmList; no selection survives.
  void Refill();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const Core& core_;
  RowIcons icons_;
};

}  // namespace chimeron
