#pragma once

// The sites screen: every site the client knows, own and customer sites alike, with a search
// box; a site's name, description and location to change; a new site to enter and save; a site
// to delete; and the way to the address import and removal screens of a site. A change shows
// only when the service's answer has come.

#include "ui/qmlsingleton.h"
#include "ui/screencontroller.h"
#include "ui/sitelistmodels.h"

#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

class SitesScreen : public ScreenController, public QmlSingleton<SitesScreen>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(Page currentPage READ currentPage NOTIFY pageChanged)
    Q_PROPERTY(SiteListModel *siteList READ siteList CONSTANT)
    Q_PROPERTY(SiteDetailsModel *siteDetails READ siteDetails CONSTANT)
    Q_PROPERTY(QString detailsTitle READ detailsTitle NOTIFY detailsChanged)
    Q_PROPERTY(bool deleteOffered READ deleteOffered NOTIFY detailsChanged)
    Q_PROPERTY(bool addressMenuOffered READ addressMenuOffered NOTIFY detailsChanged)
    Q_PROPERTY(bool saveBarVisible READ saveBarVisible NOTIFY detailsChanged)
    Q_PROPERTY(Overlay openOverlay READ openOverlay NOTIFY overlayChanged)

public:
    enum Page { ListPage, DetailsPage };
    Q_ENUM(Page)
    // What lies over the pages: nothing, or the menu of a site's addresses.
    enum Overlay { NoOverlay, AddressMenu };
    Q_ENUM(Overlay)

    explicit SitesScreen(Handler &handler, QObject *parent = nullptr);

    // What the address menu's items open for a site; until both are set the menu is not
    // offered.
    void setOpenImport(std::function<void(int siteId)> open) { m_openImport = std::move(open); }
    void setOpenRemoval(std::function<void(int siteId)> open) { m_openRemoval = std::move(open); }

    QString caption() const override { return langText("LANG_SITE_CAPTION"); }
    Page currentPage() const { return m_page; }
    SiteListModel *siteList() { return &m_sites; }
    SiteDetailsModel *siteDetails() { return &m_details; }
    QString detailsTitle() const { return m_caption; }
    bool deleteOffered() const { return m_deleteOffered; }
    bool addressMenuOffered() const
    {
        return m_addressMenuOffered && m_openImport && m_openRemoval;
    }
    bool saveBarVisible() const { return m_saveBarVisible; }
    Overlay openOverlay() const { return m_overlay; }
    // The site the details page shows; 0 while a new site is entered.
    int currentSite() const { return m_currentSite; }

    // What the settings screen does after asking for the customer's sites: the list page,
    // the list rebuilt, the screen shown.
    void open();

    void pageActivated() override;
    // The back key and F12 close the address menu, then the details page, then the screen;
    // true when the key was one of them.
    Q_INVOKABLE bool handleKey(int key);
    Q_INVOKABLE void leave();
    // A site of the list on the details page; nothing for a site the list no longer holds.
    Q_INVOKABLE void openSite(int siteId);
    Q_INVOKABLE void backToList();
    Q_INVOKABLE void deleteSite();
    // Asks for a new text of a detail (a SiteDetailsModel::Field); the address count asks
    // nothing.
    Q_INVOKABLE void editDetail(int field);
    Q_INVOKABLE void enterNewSite();
    Q_INVOKABLE void saveNewSite();
    Q_INVOKABLE void openAddressMenu();
    // The menu closed itself (a click outside it, Esc).
    Q_INVOKABLE void closeOverlay();
    Q_INVOKABLE void importAddresses();
    Q_INVOKABLE void removeAddresses();

    // The screen's list operations.
    void rebuildSiteList();
    void refreshDetails();
    void showSiteList();

    // A new site was saved: the details page offers the menu of its addresses again.
    void offerAddressMenu();

signals:
    void pageChanged();
    void detailsChanged();
    void overlayChanged();

private:
    void setPage(Page page);
    // The details' labels in the current language; their values stay.
    void relabelDetails();
    // The four details rows with their texts in the current language and these details.
    void setDetails(const QString &name, const QString &description, const QString &location,
                    const QString &count);
    QString valueOf(SiteDetailRow::Field field) const;
    void inputDone(bool ok, const QStringList &values);

    SiteListModel m_sites;
    SiteDetailsModel m_details;
    std::function<void(int)> m_openImport;
    std::function<void(int)> m_openRemoval;
    Page m_page = ListPage;
    Overlay m_overlay = NoOverlay;
    int m_currentSite = 0;
    // The detail an open input dialog edits.
    SiteDetailRow::Field m_editedField = SiteDetailRow::Name;
    QString m_caption;
    bool m_deleteOffered = false;
    bool m_addressMenuOffered = false;
    bool m_saveBarVisible = false;
};
