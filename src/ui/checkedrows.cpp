#include "ui/checkedrows.h"

#include "core/debuglog.h"
#include "ui/screencontroller.h"

QString CheckedCountText(int checked)
{
    return checked > 0 ? QString::number(checked) + u' ' +
                             ScreenController::langText("LANG_IMPORT_SELECTED_ADDRESSES")
                       : ScreenController::langText("LANG_IMPORT_NONE_SELECTED");
}

void LogAllChecked(bool checked, int checkedCount)
{
    DebugLog(checked ? "Selecting all items" : "Deselecting all items");
    if (checkedCount > 0)
        DebugLog(QString::number(checkedCount) + QStringLiteral(" selected"));
    else
        DebugLog("None selected");
}
