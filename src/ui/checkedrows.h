#pragma once

// What the check-box lists of the import and removal screens share: the text that counts the
// checked rows, and checking or clearing them all at once.

#include "status/rowlist.h"

#include <QString>

// n + " " + "selected addresses" when n > 0, else the text for none selected.
QString CheckedCountText(int checked);

// What the select-all box logs before and after it changed the rows.
void LogCheckingAll(bool checked);
void LogCheckedCount(int checked);

// Checks or clears every row that is not a header and logs it as the select-all box does.
template<CheckableRow Row> void CheckAllRows(RowList<Row> &list, bool checked)
{
    LogCheckingAll(checked);
    list.setAllChecked(checked);
    LogCheckedCount(list.checkedCount());
}
