/*
 * Serves the alarm list's cells and captions straight from the core, keeping no copy of the rows.
 * Refill therefore just announces a reset, after which the view asks for the row count and cell
 * data again and gets the alarms as they are then.
 */
#include "ui/main/alarm_list_model.h"

#include <QColor>

#include "app/list_rows.h"
#include "state/core.h"

namespace chimeron {
namespace {
const QColor kColorizedRow(237, 243, 254);
}  // namespace

AlarmListModel::AlarmListModel(const Core& core) : core_(core) {}

void AlarmListModel::Refill() {
  beginResetModel();
  endResetModel();
}

int AlarmListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells have no children; giving the full count here would make
  // the tree view see nested rows.
  return parent.isValid() ? 0 : int(core_.Alarms.size());
}

int AlarmListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant AlarmListModel::data(const QModelIndex& index, int role) const {
  // A row past the end of the list gets an empty value, so an index from before the list shrank
  // reads nothing out of range.
  if (!index.isValid() || index.row() >= int(core_.Alarms.size())) return {};
  const TAlarmRec& rec = core_.Alarms[std::size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return RowText(rec, index.column(), core_.texts.MainForm);
    case Qt::DecorationRole:
      if (index.column() != 0) return {};
      return icons_.At(RowIconIndex(rec, index.row(), core_.Settings, core_.Editor));
    case Qt::AccessibleTextRole:
      // The first cell speaks for the row's icon as well.
      if (index.column() != 0) return {};
      return RowText(rec, 0, core_.texts.MainForm) + QStringLiteral(", ") +
             RowStateText(rec, index.row(), core_.Settings, core_.Editor, core_.texts.MainForm);
    case Qt::BackgroundRole:
      // With colouring on, rows 0, 2, 4 and so on are tinted; the rest keep the view's own
      // background.
      if (core_.Settings.ListColorize && index.row() % 2 == 0) return kColorizedRow;
      return {};
    default:
      return {};
  }
}

QVariant AlarmListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  const MainFormTexts& t = core_.texts.MainForm;
  const QString captions[] = {t.ListViewDate, t.ListViewTime, t.ListViewDay, t.ListViewBody};
  return section >= 0 && section < 4 ? captions[section] : QString();
}

}  // namespace chimeron
