#pragma once

// What the screen tests share: reading a list as the operator sees it, finding a row, and
// answering the dialog a screen opened, as the operator would.

#include "fakeviews.h"
#include "status/listrowmodel.h"

#include <QStringList>
#include <QTest>

#include <functional>

namespace ScreenTesting {

// One text of every shown row, in order.
inline QStringList shownTexts(const ListRowModel &list,
                              const std::function<QString(const ListRow &)> &text)
{
    QStringList texts;
    for (int row = 0; row < list.rowCount(); ++row)
        texts.append(text(list.shownRow(row)));
    return texts;
}
inline QStringList rowTexts(const ListRowModel *list)
{
    return shownTexts(*list, [](const ListRow &r) { return r.text; });
}
inline QStringList rowTags(const ListRowModel *list)
{
    return shownTexts(*list, [](const ListRow &r) { return r.rowTag; });
}
inline QStringList rowDetails(const ListRowModel *list)
{
    return shownTexts(*list, [](const ListRow &r) { return r.detail; });
}

// The first shown row whose text tag or main text is the text; -1 when none.
inline int rowTagged(const ListRowModel *list, const QString &tag)
{
    return static_cast<int>(rowTags(list).indexOf(tag));
}
inline int rowWithText(const ListRowModel *list, const QString &text)
{
    return static_cast<int>(rowTexts(list).indexOf(text));
}

// Closes the open input dialog with OK (and the value in its one field) or with Cancel; false
// when no input dialog was open.
[[nodiscard]] inline bool answerInput(FakeDialogs &dialogs, bool ok, const QString &value)
{
    if (!dialogs.inputDone)
        return false;
    auto done = std::move(dialogs.inputDone);
    dialogs.inputDone = nullptr;
    done(ok, {value});
    return true;
}
// Answers the open Yes/No question; false when none was open.
[[nodiscard]] inline bool answerQuestion(FakeDialogs &dialogs, bool yes)
{
    if (!dialogs.confirmDone)
        return false;
    auto done = std::move(dialogs.confirmDone);
    dialogs.confirmDone = nullptr;
    done(yes);
    return true;
}

} // namespace ScreenTesting
