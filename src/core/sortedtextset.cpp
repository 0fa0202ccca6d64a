#include "core/sortedtextset.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

bool textBefore(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

// textBefore for texts of ASCII alone, where ignoring letter case means reading A to Z as a to
// z and nothing else: the same order without a table look-up for every character. Ids nearly
// always are ASCII.
bool asciiTextBefore(const QString &a, const QString &b)
{
    const auto folded = [](QChar c) {
        const char16_t unit = c.unicode();
        return unit >= u'A' && unit <= u'Z' ? char16_t(unit + 32) : unit;
    };
    const QChar *const left = a.constData();
    const QChar *const right = b.constData();
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t l = folded(left[i]);
        const char16_t r = folded(right[i]);
        if (l != r)
            return l < r;
    }
    return a.size() < b.size();
}

} // namespace

qsizetype SortedTextSet::lowerBound(const QString &text) const
{
    const auto it = std::lower_bound(m_items.cbegin(), m_items.cend(), text, textBefore);
    return it - m_items.cbegin();
}

void SortedTextSet::assign(QStringList texts)
{
    const bool ascii = std::all_of(texts.cbegin(), texts.cend(), [](const QString &text) {
        return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    });
    const auto before = ascii ? asciiTextBefore : textBefore;
    // Ids counting up come as a few ascending runs, one for each number of digits ("1" to "9",
    // "10" to "99", ...): merging the runs costs a pass over the list for each, where a sort
    // costs one for each halving. Both keep texts that are equal but for letter case in the
    // order given, so the first of them is the one kept, as when they are added one by one.
    constexpr size_t MaxMergedRuns = 16;
    std::vector<qsizetype> runEnds;
    for (qsizetype i = 1; i < texts.size() && runEnds.size() <= MaxMergedRuns; ++i) {
        if (before(texts.at(i), texts.at(i - 1)))
            runEnds.push_back(i);
    }
    if (runEnds.size() > MaxMergedRuns) {
        std::stable_sort(texts.begin(), texts.end(), before);
    } else {
        runEnds.push_back(texts.size());
        for (size_t run = 1; run < runEnds.size(); ++run)
            std::inplace_merge(texts.begin(), texts.begin() + runEnds[run - 1],
                               texts.begin() + runEnds[run], before);
    }
    const auto sameText = [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    texts.erase(std::unique(texts.begin(), texts.end(), sameText), texts.end());
    // An unchanged list keeps its data, which those who remember the list compare by it.
    if (texts != m_items)
        m_items = std::move(texts);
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
