#include "status/rowlist.h"

namespace {

// Two lists of row indexes alike. Qt compares the elements with memcmp, which must not be
// handed the null data of an empty list beside the reserved data of another empty one.
bool sameIndexes(const QList<int> &a, const QList<int> &b)
{
    return a.size() == b.size() && (a.isEmpty() || a == b);
}

} // namespace

RowListBase::RowListBase(QObject *parent)
    : QAbstractListModel(parent)
{}

int RowListBase::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(m_updateDepth > 0 ? m_shownBefore.size() : m_shown.size());
}

Qt::ItemFlags RowListBase::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void RowListBase::beginUpdate()
{
    if (m_updateDepth++ == 0) {
        keepRowsBefore();
        m_shownBefore = m_shown;
    }
}

void RowListBase::endUpdate()
{
    Q_ASSERT(m_updateDepth > 0);
    if (m_updateDepth > 1) {
        --m_updateDepth;
        return;
    }
    refilter();
    const bool changed = !sameIndexes(m_shown, m_shownBefore) || !rowsAsBefore();
    const QList<InsertedRun> inserted = changed ? insertedRuns() : QList<InsertedRun>();
    if (changed && inserted.isEmpty())
        beginResetModel(); // the views still see the rows of before
    m_updateDepth = 0;
    dropRowsBefore();
    m_shownBefore.clear();
    if (!inserted.isEmpty())
        announceInsertedRuns(inserted);
    else if (changed)
        endResetModel();
    emit rowsRebuilt();
}

QList<RowListBase::InsertedRun> RowListBase::insertedRuns() const
{
    QList<InsertedRun> runs;
    const qsizetype before = m_shownBefore.size();
    const qsizetype after = m_shown.size();
    if (after <= before)
        return runs;
    // The rows of before, in their order, each matched with the first equal row after the one
    // matched last; the rows passed over on the way are the inserted ones.
    qsizetype next = 0;
    for (qsizetype old = 0; old < before; ++old) {
        const qsizetype start = next;
        // Leave room for the old rows still to match.
        const qsizetype last = after - (before - old);
        while (next <= last && !sameAsBefore(m_shownBefore.at(old), m_shown.at(next)))
            ++next;
        if (next > last)
            return {};
        if (next > start)
            runs.append({int(start), int(next - start)});
        ++next;
    }
    if (next < after)
        runs.append({int(next), int(after - next)});
    return runs;
}

void RowListBase::announceInsertedRuns(const QList<InsertedRun> &runs)
{
    // The views first see the old rows alone, then each run going in where it ends up, one
    // after the other in order.
    const QList<int> shown = std::exchange(m_shown, QList<int>());
    m_shown.reserve(shown.size());
    qsizetype from = 0;
    for (const InsertedRun &run : runs) {
        m_shown.append(shown.mid(from, run.first - from));
        from = run.first + run.count;
    }
    m_shown.append(shown.mid(from));
    for (const InsertedRun &run : runs) {
        beginInsertRows(QModelIndex(), run.first, run.first + run.count - 1);
        m_shown.insert(run.first, run.count, 0);
        std::copy_n(shown.cbegin() + run.first, run.count, m_shown.begin() + run.first);
        endInsertRows();
    }
}

void RowListBase::removeShownRow(int row)
{
    Q_ASSERT(m_updateDepth == 0);
    if (row < 0 || row >= rowCount())
        return;
    const int position = m_shown.at(row);
    beginRemoveRows(QModelIndex(), row, row);
    eraseAt(position);
    m_shown.removeAt(row);
    for (qsizetype i = row; i < m_shown.size(); ++i)
        --m_shown[i];
    m_foldedCurrent = false;
    endRemoveRows();
    emit rowsRebuilt();
}

void RowListBase::setSearchVisible(bool visible)
{
    if (m_searchVisible == visible)
        return;
    beginUpdate();
    m_searchVisible = visible;
    endUpdate();
    emit searchChanged();
}

void RowListBase::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    beginUpdate();
    m_searchText = text;
    endUpdate();
    emit searchChanged();
}

void RowListBase::setRefreshing(bool refreshing)
{
    if (m_refreshing == refreshing)
        return;
    m_refreshing = refreshing;
    emit refreshingChanged();
}

void RowListBase::foldRowTexts()
{
    if (m_foldedCurrent)
        return;
    const qsizetype n = storedCount();
    m_folded.clear();
    m_folded.reserve(n);
    m_foldedKeys.clear();
    m_foldedKeys.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        if (isHeaderAt(i)) {
            m_folded.append(QString());
            m_foldedKeys.append(QString());
            continue;
        }
        m_folded.append(searchTextAt(i).toCaseFolded());
        m_foldedKeys.append(searchKeyAt(i).toCaseFolded());
    }
    m_foldedCurrent = true;
}

void RowListBase::refilter()
{
    const qsizetype n = storedCount();
    m_shown.clear();
    m_shown.reserve(n);
    if (!searchHolds()) {
        for (qsizetype i = 0; i < n; ++i)
            m_shown.append(int(i));
        return;
    }
    foldRowTexts();
    const QString wanted = m_searchText.toCaseFolded();
    // A header is shown while at least one row of its group is.
    qsizetype pendingHeader = -1;
    for (qsizetype i = 0; i < n; ++i) {
        if (isHeaderAt(i)) {
            pendingHeader = i;
            continue;
        }
        const QString &key = m_foldedKeys.at(i);
        if (!m_folded.at(i).contains(wanted) && (key.isEmpty() || key != wanted))
            continue;
        if (pendingHeader >= 0) {
            m_shown.append(int(pendingHeader));
            pendingHeader = -1;
        }
        m_shown.append(int(i));
    }
}
