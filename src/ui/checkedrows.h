#pragma once

// What the check-box lists of the import and removal screens share: the text that counts the
// checked rows, and checking or clearing them all at once.

#include <QString>

class ListRowModel;

// n + " " + "selected addresses" when n > 0, else the text for none selected.
QString CheckedCountText(int checked);

// Checks or clears every row that is not a header and logs it as the select-all box does.
void CheckAllRows(ListRowModel &list, bool checked);
