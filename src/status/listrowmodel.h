#pragma once

// The list a list operation fills and a screen shows: rows, the list's search box and its
// pull-to-refresh state.
//
// A list operation brackets its work with beginUpdate() and endUpdate(); the views see one
// model reset for the whole rebuild, and none when the rebuild made the rows they show again:
// a poll that changed nothing then costs the views nothing. A rebuild that only added rows
// (older events below the ones read) is told as those rows inserted, so a view keeps its
// place. Until the bracket ends the views keep reading the rows of before. The search filter
// keeps a row whose searched texts hold the search text (letter case ignored), and a header
// while any row of its group is kept; the search box's text applies to every rebuild, so a
// list rebuilt while the operator searches shows the new rows the search keeps.

#include "status/listrow.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

class ListRowModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool searchVisible READ searchVisible WRITE setSearchVisible NOTIFY searchChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    Q_PROPERTY(QString styleName READ styleName NOTIFY styleNameChanged)
    Q_PROPERTY(bool refreshing READ refreshing WRITE setRefreshing NOTIFY refreshingChanged)
    Q_PROPERTY(int allRowCount READ allRowCount NOTIFY rowsRebuilt)

public:
    enum Role {
        PurposeRole = Qt::UserRole + 1,
        IsHeaderRole,
        HeightRole,
        TagRole,
        TextRole,
        DetailRole,
        NameRole,
        Detail1Role,
        Detail2Role,
        Detail3Role,
        DetailAdrRole,
        PictureIndexRole,
        PictureRole,
        PictureXRole,
        PictureWidthRole,
        PictureVisibleRole,
        AccessoryRole,
        CheckedRole,
        RowTagRole,
        RowTagVisibleRole,
        // A text's style resolved for drawing: its colour ("" for the list's default) and its
        // size in pixels (0 for the list's default), so a delegate binds plain values.
        TextColourRole,
        TextPixelsRole,
        DetailColourRole,
        DetailPixelsRole,
        NameColourRole,
        NamePixelsRole,
        Detail1ColourRole,
        Detail2ColourRole,
        Detail3ColourRole,
        // Where the main text begins, in pixels from its usual place, and how wide it may be
        // (0 for as wide as the row leaves it), as the list operation laid the row out.
        TextXRole,
        TextWidthRole,
    };
    Q_ENUM(Role)

    // Which texts of a row the search box reads: the main text and every named text (an
    // event's address name is a named text of its log row), or the main text and the whole
    // address id (an address row's status and time would match words such as "fire" or
    // "today" for every address in that state, and a part of an id such as "0" nearly every
    // id).
    enum class SearchScope { AllTexts, MainTextAndAddress };

    explicit ListRowModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The update bracket of one list operation; brackets may nest.
    void beginUpdate();
    void endUpdate();

    // Empties the list and forgets its style. Outside a bracket each change is its own reset.
    void clear();
    void append(const ListRow &row);
    void append(ListRow &&row);
    // The last row added, for an operation that changes a row after adding it.
    ListRow &lastRow();
    // A row by its position among all rows, to change inside a bracket.
    ListRow &editRow(int position);

    // Takes the row shown at a position out of the list, as a swipe deletes it; the views see
    // one row go, not a reset. Outside a bracket only.
    void removeShownRow(int row);

    // Every row the list holds, shown by the filter or not.
    const QList<ListRow> &allRows() const { return m_rows; }
    int allRowCount() const { return static_cast<int>(m_rows.size()); }
    // The row shown at a position of the list.
    const ListRow &shownRow(int row) const;

    QString styleName() const { return m_styleName; }
    void setStyleName(const QString &name);

    // The width in whole pixels the list operations lay the rows' texts out for: the width of
    // the screen that shows the list (the screens open 411 wide).
    int layoutWidth() const { return m_layoutWidth; }
    void setLayoutWidth(int width) { m_layoutWidth = width; }

    bool searchVisible() const { return m_searchVisible; }
    void setSearchVisible(bool visible);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    // True while the search box is shown and holds text.
    bool searchHolds() const { return m_searchVisible && !m_searchText.isEmpty(); }
    // Set by the list operation that fills the list; kept when the list is emptied.
    void setSearchScope(SearchScope scope);
    SearchScope searchScope() const { return m_searchScope; }

    bool refreshing() const { return m_refreshing; }
    void setRefreshing(bool refreshing);
    // Ends the pull-to-refresh animation.
    void endPullRefresh() { setRefreshing(false); }

    Q_INVOKABLE void setChecked(int row, bool checked);
    // Checks or clears every row that is not a header, as one reset.
    void setAllChecked(bool checked);
    // The number of checked rows among all rows; headers are never checked.
    int checkedCount() const;

signals:
    void searchChanged();
    void styleNameChanged();
    void refreshingChanged();
    // One list operation finished rebuilding the rows.
    void rowsRebuilt();

private:
    int m_layoutWidth = 411;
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
    // The searchable texts of every row, case-folded and joined, made at the first search after
    // the rows changed, so each key press compares plain text.
    void foldRowTexts();

    // The row the views see at a position: inside a bracket, the one of before it.
    const ListRow &viewRow(int row) const;

    QList<ListRow> m_rows;
    // Positions in m_rows of the rows the filter shows, in order.
    QList<int> m_shown;
    // Inside a bracket: m_rows and m_shown as they were when it began (shared, not copied,
    // until the rebuild changes them).
    QList<ListRow> m_rowsBefore;
    QList<int> m_shownBefore;
    QList<QString> m_folded;
    // With SearchScope::MainTextAndAddress: each row's address id, case-folded, which the
    // search text must equal.
    QList<QString> m_foldedAddresses;
    // False once a row was added, removed or handed out for editing.
    bool m_foldedCurrent = false;
    int m_updateDepth = 0;
    QString m_styleName;
    bool m_searchVisible = false;
    QString m_searchText;
    SearchScope m_searchScope = SearchScope::AllTexts;
    bool m_refreshing = false;
};

// The update bracket of one list operation as a scope: the views see one reset, also when the
// operation ends with an exception.
class ListUpdate
{
public:
    explicit ListUpdate(ListRowModel &list)
        : m_list(list)
    {
        m_list.beginUpdate();
    }
    ~ListUpdate() { m_list.endUpdate(); }
    ListUpdate(const ListUpdate &) = delete;
    ListUpdate &operator=(const ListUpdate &) = delete;

private:
    ListRowModel &m_list;
};
