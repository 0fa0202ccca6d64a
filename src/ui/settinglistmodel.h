#pragma once

// The list of the settings screen: the site, account and language groups with their items.

#include "status/rowlist.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

struct SettingRow
{
    enum Item {
        SiteHeader,
        SiteName,
        SiteDescription,
        SiteLocation,
        SiteAdministration,
        AccountHeader,
        ChangePassword,
        UserAdministration,
        LanguageHeader,
        Language,
        Email,
        Sms,
    };

    Item item = SiteHeader;
    // In the current language; the language row names the chosen language.
    QString label;
    QString value;

    bool operator==(const SettingRow &) const = default;
    bool isHeader() const
    {
        return item == SiteHeader || item == AccountHeader || item == LanguageHeader;
    }
    QString searchText() const { return label; }
    // The item opens a screen or a page of its own.
    bool opens() const
    {
        return item == SiteAdministration || item == ChangePassword || item == UserAdministration;
    }
};

#ifdef Q_MOC_RUN
class SettingListModel : public RowListBase
#else
class SettingListModel : public RowList<SettingRow>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings screen makes its list")

public:
    enum Item {
        SiteHeader = SettingRow::SiteHeader,
        SiteName = SettingRow::SiteName,
        SiteDescription = SettingRow::SiteDescription,
        SiteLocation = SettingRow::SiteLocation,
        SiteAdministration = SettingRow::SiteAdministration,
        AccountHeader = SettingRow::AccountHeader,
        ChangePassword = SettingRow::ChangePassword,
        UserAdministration = SettingRow::UserAdministration,
        LanguageHeader = SettingRow::LanguageHeader,
        Language = SettingRow::Language,
        Email = SettingRow::Email,
        Sms = SettingRow::Sms,
    };
    Q_ENUM(Item)
    enum Role {
        ItemRole = Qt::UserRole + 1,
        IsHeaderRole,
        LabelRole,
        ValueRole,
        OpensRole,
    };
    Q_ENUM(Role)

    using RowList::RowList;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The item's position among all rows; -1 when the list holds none for it.
    qsizetype positionOf(SettingRow::Item item) const;
    // The item's row; null when the list holds none for it.
    const SettingRow *findItem(SettingRow::Item item) const;
};
