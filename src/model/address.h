#pragma once

#include <QString>
#include <QStringList>

// One address (unit) of an installation. The record knows nothing of its site: a site's
// AddressList says which addresses belong to it.
class OrvaneAddressClass
{
public:
    explicit OrvaneAddressClass(const QString &address)
        : Address(address)
    {}

    const QString Address;
    QString System;
    QString SystemName;
    QString SignalType;
    QString Name;
    QString OwnerSourceID;
    QString LastTimestamp;
    // Each entry is the reading's key, ";" and its value.
    QStringList ExtraInfo;
    // Current status strings in order of first appearance, no two equal.
    QStringList StatusList;
    QStringList CommandList;
    QStringList AvailableStatsList;
};
