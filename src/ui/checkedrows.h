#pragma once

// What the check-box lists of the import and removal screens share: the text that counts the
// checked rows, and checking or clearing them all at once.

#include "status/rowlist.h"

#include <QString>

// n + " " + "selected addresses" when n > 0, else the text for none selected.
QString CheckedCountText(int checked);

// Logs what the select-all box did and how many rows it left checked.
void LogAllChecked(bool checked, int checkedCount);

// Checks or clears every row that is not a header and logs it as the select-all box does.
template<class Row>
requires CheckableRow<Row>
void CheckAllRows(RowList<Row> &list, bool checked)
{
    list.setAllChecked(checked);
    LogAllChecked(checked, list.checkedCount());
}
