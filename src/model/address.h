#pragma once

#include <QString>
#include <QStringList>
#include <QUtf8StringView>

#include <utility>

class AddressStore;
class JsonValue;

// One shared copy of each text of the service's small vocabularies (kinds, systems, commands,
// statistic types, statuses), so thousands of addresses do not each hold their own.
const QString &SharedVocabularyText(const QString &text);
// The same for a text still in UTF-8 where the answer holds it: a word already shared is
// found without making a text of it first.
QString SharedVocabularyText(QUtf8StringView utf8);

// One address (unit) of an installation. The record knows nothing of its site: a site's
// AddressList says which addresses belong to it.
//
// The name is read through `Name` but changed only through AddressStore::setName, because the
// store keeps an index of names for FindAddress and a direct assignment would leave it stale.
class Address
{
public:
    explicit Address(QString address)
        : Id(std::move(address))
    {}
    Address(const Address &) = delete;
    Address &operator=(const Address &) = delete;

private:
    QString m_name;
    // Where the store holds this record; -1 for one that no store holds.
    qsizetype m_position = -1;
    friend class AddressStore;

public:
    const QString Id;
    QString System;
    QString SystemName;
    QString SignalType;
    const QString &Name = m_name;
    QString OwnerSourceID;
    QString LastTimestamp;
    // Each entry is the reading's key, ";" and its value.
    QStringList ExtraInfo;
    // Current status strings in order of first appearance, no two equal.
    QStringList StatusList;
    QStringList CommandList;
    QStringList AvailableStatsList;

    // Each replaces its list with what the array holds: the "Command" of every element that
    // also has "CommandText"; every "StatInfo"; every "ExtraRawKey" + ";" + "ExtraValue".
    void ParseCommandList(const JsonValue &array);
    void ParseAvailableStatsList(const JsonValue &array);
    void ParseExtraInfo(const JsonValue &array);
    // Makes StatusList the set of the array's "Status_str" values, keeping the place of the
    // statuses that stay; logs each status reset and each new one. Never throws. True when
    // the list changed.
    bool AddStatusList(const JsonValue &array);
};
