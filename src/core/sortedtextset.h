#pragma once

#include <QString>
#include <QStringList>

// A list of texts kept in ascending order with letter case ignored. Adding a text that is
// already present (case ignored) does nothing. Elements are addressed by position; ids are
// ordered as texts, so "12" comes before "3".
class SortedTextSet
{
public:
    // Returns true when the text was added.
    bool add(const QString &text);
    // Makes the set what adding each text in turn to an empty set makes it, all at once: a
    // list of thousands of ids would otherwise move the ones after each new id every time.
    void assign(QStringList texts);
    // Position of the text (case ignored), or -1.
    qsizetype indexOf(const QString &text) const;
    bool contains(const QString &text) const { return indexOf(text) >= 0; }
    bool remove(const QString &text);
    void removeAt(qsizetype index) { m_items.removeAt(index); }
    void clear() { m_items.clear(); }

    qsizetype count() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QString &at(qsizetype index) const { return m_items.at(index); }
    const QStringList &items() const { return m_items; }

private:
    qsizetype lowerBound(const QString &text) const;
    QStringList m_items;
};
