/*
 * Keeps address records in the order they were first seen, with two indexes that lead from a text
 * to positions in that order: a probed slot table for ids and a hash of sorted position lists for
 * names. Adding a record extends the vector and both indexes together, while a rename moves one
 * position between two name lists. Both changes discard the cached count of texts that are id and
 * name at once, which idsAndNamesApart works out again when next asked.
 */
#include "model/addressstore.h"

#include <QHashFunctions>

#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>

// Slots keep these hashes and rehash reuses them, so the global seed has to stay as it is while a
// table lives; under another seed find would miss texts that are held.
quint32 TextPositions::hashOf(QStringView text)
{
    return quint32(qHash(text, QHashSeed::globalSeed()));
}

QStringView TextPositions::textAt(quint32 position) const
{
    // With "ab" and "cde" held, m_start is 0, 2, 5 and position 1 covers 2 to 5; the extra last
    // entry makes position + 1 valid for the newest text too.
    const quint32 start = m_start[position];
    return QStringView(m_text.data() + start, qsizetype(m_start[position + 1] - start));
}

qsizetype TextPositions::find(QStringView text) const
{
    if (m_slots.empty())
        return -1;
    const quint32 hash = hashOf(text);
    const size_t mask = m_slots.size() - 1;
    // The walk ends because at least a quarter of the slots stay empty. No slot is ever freed, so
    // the first empty one proves the text absent.
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &slot = m_slots[i];
        if (slot.position == 0)
            return -1;
        if (slot.hash == hash && textAt(slot.position - 1) == text)
            return qsizetype(slot.position - 1);
    }
}

size_t TextPositions::slotsFor(qsizetype count)
{
    // The masks need a power of two. 12 texts fit 16 slots; 13 make it 32, since 16 / 4 * 3 is 12.
    size_t slotCount = 16;
    while (slotCount / 4 * 3 < size_t(count))
        slotCount *= 2;
    return slotCount;
}

void TextPositions::reserve(qsizetype count, qsizetype characters)
{
    if (count <= size())
        return;
    // Every poll asks for room for its few addresses more: the blocks grow by at least half,
    // not by those few each time.
    const auto grow = [](auto &block, size_t wanted) {
        if (wanted > block.capacity())
            block.reserve(std::max(wanted, block.capacity() + block.capacity() / 2));
    };
    grow(m_start, size_t(count) + 1);
    grow(m_text, size_t(count) * size_t(std::max<qsizetype>(characters, 1)));
    const size_t slotCount = slotsFor(count);
    if (slotCount > m_slots.size())
        rehash(slotCount);
}

void TextPositions::rehash(size_t slotCount)
{
    // Allocated before m_slots is touched, so a failure here leaves the index as it was.
    std::vector<Slot> larger(slotCount);
    const size_t mask = slotCount - 1;
    for (const Slot &slot : m_slots) {
        if (slot.position == 0)
            continue;
        size_t i = slot.hash & mask;
        while (larger[i].position != 0)
            i = (i + 1) & mask;
        larger[i] = slot;
    }
    m_slots.swap(larger);
}

void TextPositions::append(QStringView text)
{
    constexpr size_t Limit = std::numeric_limits<quint32>::max();
    const size_t end = m_text.size() + size_t(text.size());
    if (end >= Limit || m_start.size() >= Limit)
        throw std::length_error("too many address ids");
    // Everything that can throw comes before the first change.
    if (m_start.size() == m_start.capacity())
        m_start.reserve(m_start.size() * 2);
    if (end > m_text.capacity())
        m_text.reserve(std::max(end, m_text.capacity() * 2));
    if (size_t(size()) + 1 > m_slots.size() / 4 * 3)
        rehash(slotsFor(size() + 1));

    const auto position = quint32(size());
    m_text.insert(m_text.end(), text.utf16(), text.utf16() + text.size());
    m_start.push_back(quint32(end));
    const quint32 hash = hashOf(text);
    const size_t mask = m_slots.size() - 1;
    size_t i = hash & mask;
    while (m_slots[i].position != 0)
        i = (i + 1) & mask;
    m_slots[i] = Slot{hash, position + 1};
}

quint64 AddressStore::nextStamp()
{
    // One counter serves all stores, so no two draw the same stamp. Only uniqueness matters, hence
    // the relaxed add.
    static std::atomic<quint64> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

Address *AddressStore::find(const QString &address) const
{
    const qsizetype position = m_byId.find(address);
    return position < 0 ? nullptr : m_addresses[size_t(position)].get();
}

Address *AddressStore::findOrAdd(const QString &address)
{
    return findOrAdd(address, nullptr);
}

Address *AddressStore::findOrAdd(const QString &address, const QString &name)
{
    return findOrAdd(address, &name);
}

Address *AddressStore::findOrAdd(const QString &address, const QString *name)
{
    const qsizetype known = m_byId.find(address);
    if (known >= 0) {
        Address *const found = m_addresses[size_t(known)].get();
        if (name)
            setName(*found, *name);
        return found;
    }
    const qsizetype position = qsizetype(m_addresses.size());
    // The id's position in m_byId has to equal the record's place here. A throwing append changes
    // nothing, so taking the record off again keeps the two in step.
    m_addresses.push_back(std::make_unique<Address>(address));
    try {
        m_byId.append(address);
    } catch (...) {
        m_addresses.pop_back();
        throw;
    }
    Address *const added = m_addresses.back().get();
    added->m_position = position;
    m_shared = -1;
    // A record without a name yet is found by the empty name.
    if (name)
        added->m_name = *name;
    insertSorted(m_byName[added->m_name], position);
    return added;
}

void AddressStore::setName(Address &address, const QString &name)
{
    if (address.m_name == name)
        return;
    const qsizetype position = address.m_position;
    // A record of another store can carry a position that is in range here, so the pointer is
    // compared as well.
    if (position < 0 || position >= qsizetype(m_addresses.size()) ||
        m_addresses[size_t(position)].get() != &address) {
        // Not one of ours: nothing to index.
        address.m_name = name;
        return;
    }
    m_renameStamp = nextStamp();
    const auto old = m_byName.find(address.m_name);
    if (old != m_byName.end()) {
        erase(*old, position);
        // idsAndNamesApart counts keys, so a name no record has any more must not remain as one.
        if (old->empty())
            m_byName.erase(old);
    }
    address.m_name = name;
    insertSorted(m_byName[name], position);
    m_shared = -1;
}

bool AddressStore::idsAndNamesApart() const
{
    if (m_shared < 0) {
        m_shared = 0;
        for (auto it = m_byName.cbegin(); it != m_byName.cend(); ++it) {
            if (m_byId.find(it.key()) >= 0)
                ++m_shared;
        }
    }
    return m_shared == 0;
}

void AddressStore::reserve(qsizetype count)
{
    if (count <= qsizetype(m_addresses.size()))
        return;
    m_addresses.reserve(size_t(count));
    // Ids are short: a few characters each, more being added as the block grows.
    m_byId.reserve(count, 8);
    m_byName.reserve(count);
}

// firstMatching merges by position and relies on the ascending order: 5 put into 2, 7 gives 2, 5,
// 7.
void AddressStore::insertSorted(Positions &positions, qsizetype position)
{
    // New records and renames of the newest records land at the end: check there first.
    if (positions.empty() || positions.back() < position) {
        positions.push_back(position);
        return;
    }
    positions.insert(std::lower_bound(positions.begin(), positions.end(), position), position);
}

void AddressStore::erase(Positions &positions, qsizetype position)
{
    if (!positions.empty() && positions.back() == position) {
        positions.pop_back();
        return;
    }
    const auto it = std::lower_bound(positions.begin(), positions.end(), position);
    if (it != positions.end() && *it == position)
        positions.erase(it);
}
