#include "ui/main/alarm_list_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <utility>

#include "i18n/date_format.h"

namespace chimeron {
namespace {
constexpr int kDateWidth = 86;
constexpr int kTimeWidth = 63;
constexpr int kDayWidth = 75;
constexpr int kFixedColumnsAndMargins = 245;
}  // namespace

AlarmListView::AlarmListView(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setItemsExpandable(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAllColumnsShowFocus(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  header()->setSectionsClickable(false);
  header()->setSectionsMovable(false);
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::Fixed);
  setContextMenuPolicy(Qt::DefaultContextMenu);
}

std::vector<int> AlarmListView::SelectedRows() const {
  std::vector<int> rows;
  if (!selectionModel()) return rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

void AlarmListView::FitColumns() {
  // The design widths, widened where this desktop's font needs more room for a date, a time or
  // a weekday name; the Content column takes what is left.
  const QFontMetrics metrics(font());
  const QDate longest(2026, 12, 30);
  int dayWidth = kDayWidth;
  for (int d = 1; d <= 7; ++d) dayWidth = std::max(dayWidth, metrics.horizontalAdvance(WeekdayName(d)) + 12);
  const int widths[] = {
      std::max(kDateWidth, metrics.horizontalAdvance(DateText(longest, QLocale::ShortFormat)) + 34),
      std::max(kTimeWidth, metrics.horizontalAdvance(ShortTime(QTime(23, 59))) + 12), dayWidth};
  int fixed = 0;
  for (int c = 0; c < 3; ++c) {
    setColumnWidth(c, widths[c]);
    fixed += widths[c];
  }
  setColumnWidth(3, std::max(100, width() - fixed - (kFixedColumnsAndMargins - kDateWidth - kTimeWidth - kDayWidth)));
}

void AlarmListView::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (event->key() == Qt::Key_Menu) {
    // At the lower-left corner of the focused row's first cell, whichever cell was clicked last.
    const QModelIndex focused = currentIndex();
    if (focused.isValid())
      emit menuRequested(viewport()->mapToGlobal(visualRect(focused.siblingAtColumn(0)).bottomLeft()));
    return;
  }
  if (event->key() == Qt::Key_Delete) {
    emit deleteRequested(event->modifiers() & Qt::ShiftModifier);
    return;
  }
  if (ctrl && event->key() == Qt::Key_A) {
    selectAll();
    return;
  }
  if (ctrl && event->key() == Qt::Key_S) {
    emit toggleRequested();
    return;
  }
  if (ctrl && event->key() == Qt::Key_J) {
    emit skipRequested();
    return;
  }
  QTreeView::keyPressEvent(event);
}

void AlarmListView::mousePressEvent(QMouseEvent* event) {
  // The click that activates the window reaches the list before the activation does, and the
  // activation's refill would wipe what it selected.
  activatingClickRow_ = isActiveWindow() ? -1 : indexAt(event->position().toPoint()).row();
  QTreeView::mousePressEvent(event);
}

bool AlarmListView::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && activatingClickRow_ >= 0) {
    // Runs after the refill that this activation starts: the click then counts as if it had
    // come after the activation.
    QMetaObject::invokeMethod(this, &AlarmListView::ReplayActivatingClick, Qt::QueuedConnection);
  }
  return QTreeView::event(event);
}

void AlarmListView::ReplayActivatingClick() {
  const int row = std::exchange(activatingClickRow_, -1);
  if (row < 0 || row >= model()->rowCount()) return;
  selectionModel()->setCurrentIndex(model()->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void AlarmListView::focusInEvent(QFocusEvent* event) {
  const bool hadCurrent = currentIndex().isValid();
  QTreeView::focusInEvent(event);
  // The focus alone makes no row current: after a refill no row shows a frame.
  if (!hadCurrent && currentIndex().isValid())
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void AlarmListView::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Keyboard) return;  // the Menu key is handled above
  const QModelIndex focused = currentIndex();
  const QModelIndex under = indexAt(viewport()->mapFromGlobal(event->globalPos()));
  // Only a right click on the focused, selected row opens the menu; empty space opens none.
  if (under.isValid() && focused.isValid() && focused.row() == under.row() &&
      selectionModel()->isRowSelected(focused.row(), QModelIndex()))
    emit menuRequested(event->globalPos());
}

}  // namespace chimeron
