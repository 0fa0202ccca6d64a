#include "model/addressstore.h"

#include <algorithm>

OrvaneAddressClass *AddressStore::find(const QString &address) const
{
    const qsizetype position = m_byId.value(address, -1);
    return position < 0 ? nullptr : m_addresses[size_t(position)].get();
}

OrvaneAddressClass *AddressStore::findOrAdd(const QString &address)
{
    return findOrAdd(address, nullptr);
}

OrvaneAddressClass *AddressStore::findOrAdd(const QString &address, const QString &name)
{
    return findOrAdd(address, &name);
}

OrvaneAddressClass *AddressStore::findOrAdd(const QString &address, const QString *name)
{
    // One lookup of the id whether it is found or added: the first answer of a large site
    // adds thousands.
    const qsizetype known = m_byId.size();
    qsizetype &slot = m_byId[address];
    if (m_byId.size() == known) {
        OrvaneAddressClass *const found = m_addresses[size_t(slot)].get();
        if (name)
            setName(*found, *name);
        return found;
    }
    const qsizetype position = qsizetype(m_addresses.size());
    slot = position;
    try {
        m_addresses.push_back(std::make_unique<OrvaneAddressClass>(address));
    } catch (...) {
        m_byId.remove(address);
        throw;
    }
    OrvaneAddressClass *const added = m_addresses.back().get();
    added->m_position = position;
    m_shared = -1;
    // A record without a name yet is found by the empty name.
    if (name)
        added->m_name = *name;
    insertSorted(m_byName[added->m_name], position);
    return added;
}

void AddressStore::setName(OrvaneAddressClass &address, const QString &name)
{
    if (address.m_name == name)
        return;
    const qsizetype position = address.m_position;
    if (position < 0 || position >= qsizetype(m_addresses.size()) ||
        m_addresses[size_t(position)].get() != &address) {
        // Not one of ours: nothing to index.
        address.m_name = name;
        return;
    }
    const auto old = m_byName.find(address.m_name);
    if (old != m_byName.end()) {
        erase(*old, position);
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
            if (m_byId.contains(it.key()))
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
    m_byId.reserve(count);
    m_byName.reserve(count);
}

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
