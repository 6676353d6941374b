#pragma once

#include <QComboBox>
#include <QWidget>

namespace chimeron {

// On Linux Qt gives a drop-down list the name of the item it shows (or of the text typed into it)
// and drops the name set on it: two lists showing the same item read alike, and neither says what
// it chooses. The list is instead named by its accessible name (set with SetAccessibleName) and
// reported as labelled by `label`, the control beside it that says what it chooses, if any. Call
// right after making the list, before anything asks its accessibility, which is then kept.
void NameDropDownList(QComboBox* list, QWidget* label);

}  // namespace chimeron
