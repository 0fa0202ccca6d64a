#pragma once

// What the screen tests share: reading a list as the operator sees it, finding a row, and
// answering the dialog a screen opened, as the operator would.

#include "api/handler.h"
#include "fakeviews.h"
#include "status/listrowmodel.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace ScreenTesting {

// The handler a screen test starts from: offline, in English, logged in, with the dialogs.
inline std::unique_ptr<Handler> screenHandler(FakeDialogs &dialogs)
{
    dialogs = FakeDialogs();
    Views views;
    views.dialogs = &dialogs;
    auto h = TestSupport::offlineHandler(views);
    h->session().setLanguage(1);
    h->session().setLoggedIn(true);
    return h;
}

// Checkers that fail the test whenever a list model breaks the model rules while it runs.
using ModelCheckers = std::vector<std::unique_ptr<QAbstractItemModelTester>>;
inline ModelCheckers checkModels(std::initializer_list<QAbstractItemModel *> models)
{
    ModelCheckers checkers;
    for (QAbstractItemModel *model : models)
        checkers.push_back(std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    return checkers;
}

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

// The rows of a check-box list: headers as "H " + text, the other rows as their label, then
// " | x" when checked or " | -" when not.
inline QStringList checkRows(const ListRowModel *list,
                             const std::function<QString(const ListRow &)> &label)
{
    return shownTexts(*list, [&label](const ListRow &r) {
        return r.purpose == ListRow::Header
                   ? QStringLiteral("H ") + r.text
                   : label(r) + (r.checked ? QStringLiteral(" | x") : QStringLiteral(" | -"));
    });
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
