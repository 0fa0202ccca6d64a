#pragma once

// The sites screen: every site the client knows, own and customer sites alike, with a search
// box; a site's name, description and location to change; a new site to enter and save; a site
// to delete; and the way to the address import and removal screens of a site. A change shows
// only when the service's answer has come.

#include "status/listrowmodel.h"
#include "ui/qmlsingleton.h"
#include "ui/screencontroller.h"

#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

class SitesScreen : public ScreenController, public QmlSingleton<SitesScreen>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int tabControl1Index READ tabControl1Index NOTIFY pageChanged)
    Q_PROPERTY(ListRowModel *lvSiteList READ lvSiteList CONSTANT)
    Q_PROPERTY(ListRowModel *lboxSiteDetails READ lboxSiteDetails CONSTANT)
    Q_PROPERTY(QString siteCaption READ siteCaption NOTIFY detailsChanged)
    Q_PROPERTY(bool speedButtonDeleteVisible READ speedButtonDeleteVisible NOTIFY detailsChanged)
    Q_PROPERTY(bool speedButtonAdrEditVisible READ speedButtonAdrEditVisible NOTIFY detailsChanged)
    Q_PROPERTY(bool toolBar2Visible READ toolBar2Visible NOTIFY detailsChanged)
    Q_PROPERTY(bool multiView1Open READ multiView1Open NOTIFY detailsChanged)

public:
    // The details rows' tags.
    enum DetailTag { CountTag = 0, NameTag = 1, DescriptionTag = 2, LocationTag = 3 };

    explicit SitesScreen(Handler &handler, QObject *parent = nullptr);

    // What the address menu's items open for a site; until both are set the menu is not
    // offered.
    void setOpenImport(std::function<void(int siteId)> open) { m_openImport = std::move(open); }
    void setOpenRemoval(std::function<void(int siteId)> open) { m_openRemoval = std::move(open); }

    QString caption() const override { return langText("LANG_SITE_CAPTION"); }
    int tabControl1Index() const { return m_page; }
    ListRowModel *lvSiteList() { return &m_sites; }
    ListRowModel *lboxSiteDetails() { return &m_details; }
    QString siteCaption() const { return m_caption; }
    bool speedButtonDeleteVisible() const { return m_deleteVisible; }
    bool speedButtonAdrEditVisible() const
    {
        return m_adrEditVisible && m_openImport && m_openRemoval;
    }
    bool toolBar2Visible() const { return m_saveBarVisible; }
    bool multiView1Open() const { return m_menuOpen; }

    // What the settings screen does after asking for the customer's sites: the list page,
    // the list rebuilt, the screen shown.
    void open();

    // Event handlers.
    void formActivate() override;
    Q_INVOKABLE bool FormKeyUp(int key);
    Q_INVOKABLE void MainBackButtonClick();
    Q_INVOKABLE void lvSiteListItemClick(int row);
    Q_INVOKABLE void SpeedButtonBackClick();
    Q_INVOKABLE void SpeedButtonDeleteClick();
    Q_INVOKABLE void lboxSiteDetailsItemClick(int row);
    Q_INVOKABLE void SpeedButtonAddSiteClick();
    Q_INVOKABLE void SpeedButtonSaveNewSiteClick();
    Q_INVOKABLE void SpeedButtonAdrEditClick();
    Q_INVOKABLE void multiView1Closed();
    Q_INVOKABLE void liImportAdrClick();
    Q_INVOKABLE void liRemoveAdrClick();

    // The screen's operations.
    void PrintSites();
    void RefreshSiteDetails();
    void ShowSiteList();

    // A new site was saved: the details page offers the menu of its addresses again.
    void showAdrEditButton();

    // The site the details page shows; 0 while a new site is entered.
    int CurrentSite = 0;
    // The details row an open input dialog edits.
    int SiteEditField = 0;

signals:
    void pageChanged();
    void detailsChanged();

private:
    void setPage(int page);
    // The four details rows with their texts in the current language and these details.
    void setDetails(const QString &name, const QString &description, const QString &location,
                    const QString &count);
    QString detailOf(int tag) const;
    void inputDone(bool ok, const QStringList &values);
    void closeMenu();

    ListRowModel m_sites;
    ListRowModel m_details;
    std::function<void(int)> m_openImport;
    std::function<void(int)> m_openRemoval;
    int m_page = 0;
    QString m_caption;
    bool m_deleteVisible = false;
    bool m_adrEditVisible = false;
    bool m_saveBarVisible = false;
    bool m_menuOpen = false;
};
