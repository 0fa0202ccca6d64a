#pragma once

// The list a list operation fills and a screen shows: its rows, its search box and its
// pull-to-refresh state. RowListBase is the part the views and QML see; RowList<Row> holds
// the rows of one kind of list, and each kind's model adds its roles.
//
// A list operation brackets its work with beginUpdate() and endUpdate() (or a ListUpdate); the
// views see one model reset for the whole rebuild, and none when the rebuild made the rows
// they show again: a poll that changed nothing then costs the views nothing. A rebuild that
// only added rows (older events below the ones read) is told as those rows inserted, so a view
// keeps its place. Until the bracket ends the views keep reading the rows of before.
//
// The search filter keeps a row whose search text holds the typed text (letter case ignored)
// or whose search key equals it, and a header while any row of its group is kept. The search
// box's text applies to every rebuild, so a list rebuilt while the operator searches shows the
// new rows the search keeps.
//
// A row type gives `bool operator==`, `bool isHeader() const`, `QString searchText() const`
// (its searched texts joined by '\n', so no match spans two of them) and may give
// `QString searchKey() const` (a text the search must equal, such as an address id).

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <algorithm>
#include <utility>

class RowListBase : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool searchVisible READ searchVisible WRITE setSearchVisible NOTIFY searchChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    Q_PROPERTY(bool refreshing READ refreshing WRITE setRefreshing NOTIFY refreshingChanged)
    Q_PROPERTY(int allRowCount READ allRowCount NOTIFY rowsRebuilt)

public:
    explicit RowListBase(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The update bracket of one list operation; brackets may nest.
    void beginUpdate();
    void endUpdate();

    // Every row the list holds, shown by the filter or not.
    int allRowCount() const { return static_cast<int>(storedCount()); }

    // Takes the row shown at a position out of the list, as a swipe deletes it; the views see
    // one row go, not a reset. Outside a bracket only.
    void removeShownRow(int row);

    bool searchVisible() const { return m_searchVisible; }
    void setSearchVisible(bool visible);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    // True while the search box is shown and holds text.
    bool searchHolds() const { return m_searchVisible && !m_searchText.isEmpty(); }

    bool refreshing() const { return m_refreshing; }
    void setRefreshing(bool refreshing);
    // Ends the pull-to-refresh animation.
    void endPullRefresh() { setRefreshing(false); }

signals:
    void searchChanged();
    void refreshingChanged();
    // One list operation finished rebuilding the rows.
    void rowsRebuilt();

protected:
    // What the row type answers, by a row's position among all rows (or among the rows of
    // before, inside a bracket).
    virtual qsizetype storedCount() const = 0;
    virtual void keepRowsBefore() = 0;
    virtual void dropRowsBefore() = 0;
    virtual bool rowsAsBefore() const = 0;
    virtual bool sameAsBefore(qsizetype before, qsizetype now) const = 0;
    virtual bool isHeaderAt(qsizetype position) const = 0;
    virtual QString searchTextAt(qsizetype position) const = 0;
    virtual QString searchKeyAt(qsizetype position) const = 0;
    virtual void eraseAt(qsizetype position) = 0;

    bool inUpdate() const { return m_updateDepth > 0; }
    // Where the row shown at a position is among all rows.
    qsizetype shownPosition(int row) const { return m_shown.at(row); }
    // Where the row the views see at a position is: inside a bracket, among the rows of before.
    qsizetype viewPosition(int row) const
    {
        return m_updateDepth > 0 ? m_shownBefore.at(row) : m_shown.at(row);
    }
    // The rows changed: the search texts are folded again at the next search.
    void rowsEdited() { m_foldedCurrent = false; }

private:
    // Rows that a rebuild put in among the rows of before: where the first of them ends up
    // among the shown rows, and how many follow it.
    struct InsertedRun
    {
        int first = 0;
        int count = 0;
    };
    // When the shown rows of before are all still shown, unchanged and in their order, with
    // more among them: where the new ones went. Empty for any other change.
    QList<InsertedRun> insertedRuns() const;
    // Tells the views of the runs as inserted rows; the bracket has ended.
    void announceInsertedRuns(const QList<InsertedRun> &runs);

    void refilter();
    // The searched texts of every row, case-folded, made at the first search after the rows
    // changed, so each key press compares plain text.
    void foldRowTexts();

    // Positions among all rows of the rows the filter shows, in order.
    QList<int> m_shown;
    // Inside a bracket: m_shown as it was when the bracket began.
    QList<int> m_shownBefore;
    QList<QString> m_folded;
    QList<QString> m_foldedKeys;
    bool m_foldedCurrent = false;
    int m_updateDepth = 0;
    bool m_searchVisible = false;
    QString m_searchText;
    bool m_refreshing = false;
};

// A kind's model derives from RowList<Row>, and shows moc RowListBase as its base:
//
//     #ifdef Q_MOC_RUN
//     class AddressListModel : public RowListBase
//     #else
//     class AddressListModel : public RowList<AddressRow>
//     #endif
//
// RowList<Row> adds no meta-object of its own, so the meta-object chain is the same either way;
// but QML's type tools (the type registrar, qmllint) follow a base class only by a name they
// know, and a template's is none they can know. moc does not expand a macro there.

template<class Row>
concept CheckableRow = requires(Row r)
{
    r.checked = true;
};

template<class Row> class RowList : public RowListBase
{
public:
    using RowListBase::RowListBase;

    // Empties the list. Outside a bracket each change is its own reset.
    void clear()
    {
        beginUpdate();
        m_rows.clear();
        rowsEdited();
        endUpdate();
    }
    void append(Row row)
    {
        beginUpdate();
        m_rows.append(std::move(row));
        rowsEdited();
        endUpdate();
    }
    // The last row added, for an operation that changes a row after adding it. Inside a
    // bracket only: the bracket's end tells the views.
    Row &lastRow()
    {
        Q_ASSERT(inUpdate() && !m_rows.isEmpty());
        rowsEdited();
        return m_rows.last();
    }
    // A row by its position among all rows, to change inside a bracket.
    Row &editRow(qsizetype position)
    {
        Q_ASSERT(inUpdate());
        rowsEdited();
        return m_rows[position];
    }

    const QList<Row> &allRows() const { return m_rows; }
    // The row shown at a position of the list.
    const Row &shownRow(int row) const { return m_rows.at(shownPosition(row)); }
    // The row the views see at a position: inside a bracket, the one of before it.
    const Row &viewRow(int row) const
    {
        return inUpdate() ? m_rowsBefore.at(viewPosition(row)) : shownRow(row);
    }

    // Checks or clears every row that is not a header, as one rebuild.
    void setAllChecked(bool checked) requires CheckableRow<Row>
    {
        beginUpdate();
        for (Row &row : m_rows)
            row.checked = checked && !row.isHeader();
        rowsEdited();
        endUpdate();
    }
    // The number of checked rows among all rows; headers are never checked.
    int checkedCount() const requires CheckableRow<Row>
    {
        return static_cast<int>(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const Row &r) {
            return r.checked && !r.isHeader();
        }));
    }
    // Checks or clears the row shown at a position; the views see that row's role change.
    // False for a header, a position out of range, and inside a bracket.
    bool setCheckedAt(int row, bool checked, int role) requires CheckableRow<Row>
    {
        if (inUpdate() || row < 0 || row >= rowCount())
            return false;
        Row &r = m_rows[shownPosition(row)];
        if (r.isHeader())
            return false;
        if (r.checked != checked) {
            r.checked = checked;
            const QModelIndex at = index(row);
            emit dataChanged(at, at, {role});
        }
        return true;
    }

protected:
    qsizetype storedCount() const override { return m_rows.size(); }
    void keepRowsBefore() override { m_rowsBefore = m_rows; }
    void dropRowsBefore() override { m_rowsBefore.clear(); }
    // Equal lists that still share their data compare at once.
    bool rowsAsBefore() const override { return m_rows == m_rowsBefore; }
    bool sameAsBefore(qsizetype before, qsizetype now) const override
    {
        return m_rowsBefore.at(before) == m_rows.at(now);
    }
    bool isHeaderAt(qsizetype position) const override { return m_rows.at(position).isHeader(); }
    QString searchTextAt(qsizetype position) const override
    {
        return m_rows.at(position).searchText();
    }
    QString searchKeyAt(qsizetype position) const override
    {
        if constexpr (requires(const Row &r) { r.searchKey(); })
            return m_rows.at(position).searchKey();
        else
            return QString();
    }
    void eraseAt(qsizetype position) override { m_rows.removeAt(position); }

private:
    QList<Row> m_rows;
    // Inside a bracket: the rows as they were when it began (shared, not copied, until the
    // rebuild changes them).
    QList<Row> m_rowsBefore;
};

// The update bracket of one list operation as a scope: the views see one reset, also when the
// operation ends with an exception.
class ListUpdate
{
public:
    explicit ListUpdate(RowListBase &list)
        : m_list(list)
    {
        m_list.beginUpdate();
    }
    ~ListUpdate() { m_list.endUpdate(); }
    ListUpdate(const ListUpdate &) = delete;
    ListUpdate &operator=(const ListUpdate &) = delete;

private:
    RowListBase &m_list;
};
