#include "status/listrowmodel.h"

#include <algorithm>
#include <utility>

namespace {

QString colourName(const TextStyle &s)
{
    return s.Colour ? QStringLiteral("#%1").arg(s.Colour, 8, 16, QLatin1Char('0')) : QString();
}

// Points as the screens give them, in pixels, as Theme.pt turns them.
int pixels(const TextStyle &s)
{
    return (s.FontSize * 4 + 1) / 3;
}

// Two lists of row indexes alike. Qt compares the elements with memcmp, which must not be
// handed the null data of an empty list beside the reserved data of another empty one.
bool sameIndexes(const QList<int> &a, const QList<int> &b)
{
    return a.size() == b.size() && (a.isEmpty() || a == b);
}

} // namespace

ListRowModel::ListRowModel(QObject *parent)
    : QAbstractListModel(parent)
{}

int ListRowModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(m_updateDepth > 0 ? m_shownBefore.size() : m_shown.size());
}

const ListRow &ListRowModel::shownRow(int row) const
{
    return m_rows.at(m_shown.at(row));
}

const ListRow &ListRowModel::viewRow(int row) const
{
    return m_updateDepth > 0 ? m_rowsBefore.at(m_shownBefore.at(row)) : shownRow(row);
}

QVariant ListRowModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ListRow &r = viewRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return r.text;
    case PurposeRole:
        return r.purpose == ListRow::Header ? QStringLiteral("header") : QStringLiteral("item");
    case IsHeaderRole:
        return r.purpose == ListRow::Header;
    case HeightRole:
        return r.height;
    case TagRole:
        return r.tag;
    case DetailRole:
        return r.detail;
    case NameRole:
        return r.name;
    case Detail1Role:
        return r.detail1;
    case Detail2Role:
        return r.detail2;
    case Detail3Role:
        return r.detail3;
    case DetailAdrRole:
        return r.detailAdr;
    case PictureIndexRole:
        return r.pictureIndex;
    case PictureRole:
        return r.picture;
    case PictureXRole:
        return r.pictureX;
    case PictureWidthRole:
        return r.pictureWidth;
    case PictureVisibleRole:
        return r.pictureVisible && !r.picture.isEmpty();
    case AccessoryRole:
        return r.accessory;
    case CheckedRole:
        return r.checked;
    case RowTagRole:
        return r.rowTag;
    case RowTagVisibleRole:
        return r.rowTagVisible;
    case TextColourRole:
        return colourName(r.textStyle);
    case TextPixelsRole:
        return pixels(r.textStyle);
    case DetailColourRole:
        return colourName(r.detailStyle);
    case DetailPixelsRole:
        return pixels(r.detailStyle);
    case NameColourRole:
        return colourName(r.nameStyle);
    case NamePixelsRole:
        return pixels(r.nameStyle);
    case Detail1ColourRole:
        return colourName(r.detail1Style);
    case Detail2ColourRole:
        return colourName(r.detail2Style);
    case Detail3ColourRole:
        return colourName(r.detail3Style);
    case TextXRole:
        return r.textStyle.X;
    case TextWidthRole:
        return r.textStyle.Width;
    default:
        return {};
    }
}

bool ListRowModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Inside a bracket the views' rows are those of before; a rebuild edits its own (editRow).
    if (role != CheckedRole || m_updateDepth > 0 ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    ListRow &r = m_rows[m_shown.at(index.row())];
    if (r.purpose == ListRow::Header)
        return false;
    if (r.checked == value.toBool())
        return true;
    r.checked = value.toBool();
    emit dataChanged(index, index, {CheckedRole});
    return true;
}

Qt::ItemFlags ListRowModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> ListRowModel::roleNames() const
{
    return {
        {PurposeRole, "purpose"},
        {IsHeaderRole, "isHeader"},
        {HeightRole, "rowHeight"},
        {TagRole, "tag"},
        {TextRole, "rowText"},
        {DetailRole, "detail"},
        {NameRole, "name"},
        {Detail1Role, "detail1"},
        {Detail2Role, "detail2"},
        {Detail3Role, "detail3"},
        {DetailAdrRole, "detailAdr"},
        {PictureIndexRole, "pictureIndex"},
        {PictureRole, "picture"},
        {PictureXRole, "pictureX"},
        {PictureWidthRole, "pictureWidth"},
        {PictureVisibleRole, "pictureVisible"},
        {AccessoryRole, "accessory"},
        {CheckedRole, "rowChecked"},
        {RowTagRole, "rowTag"},
        {RowTagVisibleRole, "rowTagVisible"},
        {TextColourRole, "textColour"},
        {TextPixelsRole, "textPixels"},
        {DetailColourRole, "detailColour"},
        {DetailPixelsRole, "detailPixels"},
        {NameColourRole, "nameColour"},
        {NamePixelsRole, "namePixels"},
        {Detail1ColourRole, "detail1Colour"},
        {Detail2ColourRole, "detail2Colour"},
        {Detail3ColourRole, "detail3Colour"},
        {TextXRole, "textX"},
        {TextWidthRole, "textWidth"},
    };
}

void ListRowModel::beginUpdate()
{
    if (m_updateDepth++ == 0) {
        m_rowsBefore = m_rows;
        m_shownBefore = m_shown;
    }
}

void ListRowModel::endUpdate()
{
    Q_ASSERT(m_updateDepth > 0);
    if (m_updateDepth > 1) {
        --m_updateDepth;
        return;
    }
    refilter();
    // Equal lists that still share their data compare at once.
    const bool changed = !sameIndexes(m_shown, m_shownBefore) || m_rows != m_rowsBefore;
    const QList<InsertedRun> inserted = changed ? insertedRuns() : QList<InsertedRun>();
    if (changed && inserted.isEmpty())
        beginResetModel(); // the views still see the rows of before
    m_updateDepth = 0;
    m_rowsBefore.clear();
    m_shownBefore.clear();
    if (!inserted.isEmpty())
        announceInsertedRuns(inserted);
    else if (changed)
        endResetModel();
    emit rowsRebuilt();
}

QList<ListRowModel::InsertedRun> ListRowModel::insertedRuns() const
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
        const ListRow &row = m_rowsBefore.at(m_shownBefore.at(old));
        const qsizetype start = next;
        // Leave room for the old rows still to match.
        const qsizetype last = after - (before - old);
        while (next <= last && m_rows.at(m_shown.at(next)) != row)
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

void ListRowModel::announceInsertedRuns(const QList<InsertedRun> &runs)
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

void ListRowModel::clear()
{
    beginUpdate();
    m_rows.clear();
    m_foldedCurrent = false;
    setStyleName(QString());
    endUpdate();
}

void ListRowModel::append(const ListRow &row)
{
    beginUpdate();
    m_rows.append(row);
    m_foldedCurrent = false;
    endUpdate();
}

void ListRowModel::append(ListRow &&row)
{
    beginUpdate();
    m_rows.append(std::move(row));
    m_foldedCurrent = false;
    endUpdate();
}

ListRow &ListRowModel::lastRow()
{
    // Only inside a bracket: the reset at its end tells the views about the change.
    Q_ASSERT(m_updateDepth > 0 && !m_rows.isEmpty());
    m_foldedCurrent = false;
    return m_rows.last();
}

ListRow &ListRowModel::editRow(int position)
{
    Q_ASSERT(m_updateDepth > 0);
    m_foldedCurrent = false;
    return m_rows[position];
}

void ListRowModel::removeShownRow(int row)
{
    Q_ASSERT(m_updateDepth == 0);
    if (row < 0 || row >= rowCount())
        return;
    const int position = m_shown.at(row);
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(position);
    m_shown.removeAt(row);
    for (int i = row; i < m_shown.size(); ++i)
        --m_shown[i];
    m_foldedCurrent = false;
    endRemoveRows();
    emit rowsRebuilt();
}

void ListRowModel::setStyleName(const QString &name)
{
    if (m_styleName == name)
        return;
    m_styleName = name;
    emit styleNameChanged();
}

void ListRowModel::setSearchVisible(bool visible)
{
    if (m_searchVisible == visible)
        return;
    beginUpdate();
    m_searchVisible = visible;
    endUpdate();
    emit searchChanged();
}

void ListRowModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    beginUpdate();
    m_searchText = text;
    endUpdate();
    emit searchChanged();
}

void ListRowModel::setSearchScope(SearchScope scope)
{
    if (m_searchScope == scope)
        return;
    beginUpdate();
    m_searchScope = scope;
    m_foldedCurrent = false;
    endUpdate();
}

void ListRowModel::setRefreshing(bool refreshing)
{
    if (m_refreshing == refreshing)
        return;
    m_refreshing = refreshing;
    emit refreshingChanged();
}

void ListRowModel::setChecked(int row, bool checked)
{
    if (row < 0 || row >= rowCount())
        return;
    setData(index(row), checked, CheckedRole);
}

void ListRowModel::setAllChecked(bool checked)
{
    const ListUpdate update(*this);
    for (ListRow &row : m_rows)
        row.checked = checked && row.purpose != ListRow::Header;
}

int ListRowModel::checkedCount() const
{
    return static_cast<int>(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const ListRow &r) {
        return r.checked && r.purpose != ListRow::Header;
    }));
}

void ListRowModel::foldRowTexts()
{
    if (m_foldedCurrent)
        return;
    m_folded.clear();
    m_folded.reserve(m_rows.size());
    m_foldedAddresses.clear();
    const bool byAddress = m_searchScope == SearchScope::MainTextAndAddress;
    if (byAddress)
        m_foldedAddresses.reserve(m_rows.size());
    for (const ListRow &r : m_rows) {
        if (byAddress)
            m_foldedAddresses.append(r.purpose == ListRow::Header ? QString()
                                                                  : r.detailAdr.toCaseFolded());
        if (r.purpose == ListRow::Header) {
            m_folded.append(QString());
            continue;
        }
        // A line break between the texts: typed text holds none, so no match spans two texts.
        QString texts;
        const auto add = [&texts](const QString &t) {
            if (!texts.isEmpty())
                texts += u'\n';
            texts += t;
        };
        if (byAddress) {
            add(r.text);
        } else {
            for (const QString *t :
                 {&r.text, &r.name, &r.detail1, &r.detail2, &r.detail3, &r.detailAdr})
                add(*t);
        }
        m_folded.append(texts.toCaseFolded());
    }
    m_foldedCurrent = true;
}

void ListRowModel::refilter()
{
    m_shown.clear();
    m_shown.reserve(m_rows.size());
    if (!searchHolds()) {
        for (int i = 0; i < m_rows.size(); ++i)
            m_shown.append(i);
        return;
    }
    foldRowTexts();
    const QString wanted = m_searchText.toCaseFolded();
    // A header is shown while at least one row of its group is.
    int pendingHeader = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        const ListRow &r = m_rows.at(i);
        if (r.purpose == ListRow::Header) {
            pendingHeader = i;
            continue;
        }
        if (!m_folded.at(i).contains(wanted) &&
            (m_foldedAddresses.isEmpty() || m_foldedAddresses.at(i) != wanted))
            continue;
        if (pendingHeader >= 0) {
            m_shown.append(pendingHeader);
            pendingHeader = -1;
        }
        m_shown.append(i);
    }
}
