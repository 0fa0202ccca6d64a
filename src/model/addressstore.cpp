#include "model/addressstore.h"

#include <algorithm>

OrvaneAddressClass *AddressStore::find(const QString &address) const
{
    const qsizetype position = m_byId.value(address, -1);
    return position < 0 ? nullptr : m_addresses[size_t(position)].get();
}

OrvaneAddressClass *AddressStore::findOrAdd(const QString &address)
{
    if (OrvaneAddressClass *const found = find(address))
        return found;
    const qsizetype position = qsizetype(m_addresses.size());
    m_addresses.push_back(std::make_unique<OrvaneAddressClass>(address));
    m_byId.insert(address, position);
    insertSorted(m_byName[QString()], position);
    return m_addresses.back().get();
}

void AddressStore::setName(OrvaneAddressClass &address, const QString &name)
{
    if (address.m_name == name)
        return;
    const qsizetype position = m_byId.value(address.Address, -1);
    if (position < 0 || m_addresses[size_t(position)].get() != &address) {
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
