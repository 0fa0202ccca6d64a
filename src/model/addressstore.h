#pragma once

#include "model/address.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <memory>
#include <vector>

// Positions 0, 1, 2, ... of distinct texts, found by the exact text. The texts are copied into
// one block in the order they were added, and a slot holds a text's hash beside its position:
// a lookup among tens of thousands reads one slot and one short run of that block, where a hash
// of QStrings would read a node and then the text wherever the heap put it.
class TextPositions
{
public:
    // The position of the text, or -1.
    qsizetype find(QStringView text) const;
    // Gives the text the next position (size()). The text must not be held yet. On an exception
    // nothing has changed.
    void append(QStringView text);
    qsizetype size() const { return qsizetype(m_start.size()) - 1; }
    // Room for this many texts of about this many characters each.
    void reserve(qsizetype count, qsizetype characters);

private:
    struct Slot
    {
        quint32 hash = 0;
        quint32 position = 0; // the position + 1; 0 in an empty slot
    };
    static quint32 hashOf(QStringView text);
    QStringView textAt(quint32 position) const;
    // How many slots `count` texts need: never more than three quarters are used.
    static size_t slotsFor(qsizetype count);
    void rehash(size_t slotCount);

    std::vector<char16_t> m_text;
    // Where each text starts in m_text, and one more entry where the next would start.
    std::vector<quint32> m_start{0};
    std::vector<Slot> m_slots;
};

// The handler's addresses of all sites: owned records in the order they were first seen (none
// is ever removed), with an index by id and one by name. FindAddress matches either, so the
// name index must follow every rename: names change only through setName.
class AddressStore
{
public:
    using Storage = std::vector<std::unique_ptr<Address>>;

    AddressStore() = default;
    AddressStore(const AddressStore &) = delete;
    AddressStore &operator=(const AddressStore &) = delete;

    // The address whose id equals the text exactly, or null.
    Address *find(const QString &address) const;
    // As find; when none, a new record is appended and returned.
    Address *findOrAdd(const QString &address);
    // As findOrAdd followed by setName, with a new record indexed under its name at once.
    Address *findOrAdd(const QString &address, const QString &name);
    void setName(Address &address, const QString &name);
    // Room for this many records in all, before a large answer adds them.
    void reserve(qsizetype count);
    // A value that changes with every rename and is never the same for two stores; with
    // size(), which only grows, it tells whether what firstMatching answers may have changed
    // (a new record can only become the first match of a text that matched nothing before).
    quint64 renameStamp() const { return m_renameStamp; }

    // Calls `visit` with every address whose id or name equals the text, in list order, until
    // it returns true; returns that address or null.
    template<typename Visit> Address *firstMatching(const QString &idOrName, Visit visit) const;

    Storage::const_iterator begin() const { return m_addresses.cbegin(); }
    Storage::const_iterator end() const { return m_addresses.cend(); }
    qsizetype size() const { return qsizetype(m_addresses.size()); }
    bool empty() const { return m_addresses.empty(); }
    Address *at(qsizetype index) const { return m_addresses.at(size_t(index)).get(); }

private:
    // Positions of the records holding each name, ascending. Most names belong to one record,
    // which then needs no allocation of its own.
    using Positions = QVarLengthArray<qsizetype, 1>;

    Address *findOrAdd(const QString &address, const QString *name);
    static void insertSorted(Positions &positions, qsizetype position);
    static void erase(Positions &positions, qsizetype position);
    // True when no text is both an id and a name, so a text that is an id matches that one
    // record only. Worked out again after records were added or renamed.
    bool idsAndNamesApart() const;

    static quint64 nextStamp();

    Storage m_addresses;
    // The id of the record at each position.
    TextPositions m_byId;
    QHash<QString, Positions> m_byName;
    // How many texts are both an id and a name; -1 until counted after a change.
    mutable qsizetype m_shared = -1;
    quint64 m_renameStamp = nextStamp();
};

template<typename Visit>
Address *AddressStore::firstMatching(const QString &idOrName, Visit visit) const
{
    const qsizetype idPosition = m_byId.find(idOrName);
    // Mostly the text is an id that no record has as its name: one lookup is enough.
    if (idPosition >= 0 && idsAndNamesApart()) {
        Address *const address = m_addresses[size_t(idPosition)].get();
        return visit(*address) ? address : nullptr;
    }
    const auto names = m_byName.constFind(idOrName);
    const Positions empty;
    const Positions &named = names == m_byName.cend() ? empty : *names;

    // Merge the one id match into the name matches by position, so the first in list order
    // is offered first; an address matching both ways is offered once.
    auto next = named.cbegin();
    bool idOffered = idPosition < 0;
    while (!idOffered || next != named.cend()) {
        qsizetype position;
        if (!idOffered && (next == named.cend() || idPosition <= *next)) {
            position = idPosition;
            idOffered = true;
            if (next != named.cend() && *next == idPosition)
                ++next;
        } else {
            position = *next++;
        }
        Address *const address = m_addresses[size_t(position)].get();
        if (visit(*address))
            return address;
    }
    return nullptr;
}
