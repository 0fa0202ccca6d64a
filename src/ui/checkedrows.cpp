#include "ui/checkedrows.h"

#include "core/debuglog.h"
#include "ui/screencontroller.h"

QString CheckedCountText(int checked)
{
    return checked > 0 ? QString::number(checked) + u' ' +
                             ScreenController::langText("LANG_IMPORT_SELECTED_ADDRESSES")
                       : ScreenController::langText("LANG_IMPORT_NONE_SELECTED");
}

void LogCheckingAll(bool checked)
{
    DebugLog(checked ? "Selecting all items" : "Deselecting all items");
}

void LogCheckedCount(int n)
{
    if (n > 0)
        DebugLog(QString::number(n) + QStringLiteral(" selected"));
    else
        DebugLog("None selected");
}
