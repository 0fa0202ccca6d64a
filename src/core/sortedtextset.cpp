/*
 * Runs every lookup, insertion and removal through one case-insensitive binary search, so all of
 * them agree on the order and on which texts count as equal.
 */
#include "core/sortedtextset.h"

#include <algorithm>

qsizetype SortedTextSet::lowerBound(const QString &text) const
{
    const auto it = std::lower_bound(
        m_items.cbegin(), m_items.cend(), text,
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return it - m_items.cbegin();
}

bool SortedTextSet::add(const QString &text)
{
    const qsizetype pos = lowerBound(text);
    if (pos < m_items.size() && m_items.at(pos).compare(text, Qt::CaseInsensitive) == 0)
        return false;
    // Inserting at the lower bound keeps the order that later binary searches rely on. With "a"
    // and "C" stored, "b" goes to position 1.
    m_items.insert(pos, text);
    return true;
}

qsizetype SortedTextSet::indexOf(const QString &text) const
{
    const qsizetype pos = lowerBound(text);
    if (pos < m_items.size() && m_items.at(pos).compare(text, Qt::CaseInsensitive) == 0)
        return pos;
    return -1;
}

bool SortedTextSet::remove(const QString &text)
{
    const qsizetype pos = indexOf(text);
    if (pos < 0)
        return false;
    m_items.removeAt(pos);
    return true;
}
