#pragma once

// Small recording fakes of the screen ports, for tests of the request and response handling.

#include "api/handler.h"
#include "api/views.h"

#include <QStringList>

#include <functional>

// Records what was asked; a test answers a dialog by calling the callback it left behind.
class FakeDialogs : public Dialogs
{
public:
    void showMessage(const QString &text) override { messages.append(text); }
    void inputQuery(const QString &caption, const QList<InputQueryField> &fields,
                    InputQueryDone done) override
    {
        inputCaptions.append(caption);
        inputFields = fields;
        inputDone = std::move(done);
    }
    void confirm(const QString &text, ConfirmDone done) override
    {
        questions.append(text);
        confirmDone = std::move(done);
    }
    void chooseFile(const QString &caption, const QStringList &nameFilters,
                    FileChosen done) override
    {
        fileCaptions.append(caption);
        fileFilters = nameFilters;
        fileDone = std::move(done);
    }
    void openUrl(const QString &url) override { urls.append(url); }

    QStringList messages;
    QStringList inputCaptions;
    QList<InputQueryField> inputFields;
    InputQueryDone inputDone;
    QStringList questions;
    ConfirmDone confirmDone;
    QStringList fileCaptions;
    QStringList fileFilters;
    FileChosen fileDone;
    QStringList urls;
};

// What the login screen would have been told: a session that started hides it and empties its
// password field; a session that ended shows it again.
class FakeLoginView
{
public:
    int shown = 0;
    int passwordCleared = 0;
    bool visible = true;
};

// What the status screen would have been told: a session that started opens it on its first
// tabs, one that ended closes it; `calls` are the records' and the selection's signals the
// screen rebuilds from, in order.
class FakeStatusView
{
public:
    bool visible = false;
    int closed = 0;
    int firstTabsSelected = 0;
    // "listed own" / "listed customer", "addressesChanged <site> <ids>", "logChanged <site>",
    // "chartChanged", "reselected".
    QStringList calls;
};

class FakeSettingsView : public SettingsView
{
public:
    bool isShown() const override { return shown; }
    void refreshAccountDetails() override { ++refreshed; }
    void refreshSiteDetails() override { ++siteDetailsRefreshed; }
    void returnToPreviousTab() override { ++returned; }
    bool shown = false;
    int refreshed = 0;
    int siteDetailsRefreshed = 0;
    int returned = 0;
};

class FakeSitesView : public SitesView
{
public:
    bool isShown() const override { return shown; }
    void printSites() override
    {
        ++printed;
        calls.append(u"printSites"_qs);
    }
    void refreshSiteDetails() override { calls.append(u"refreshSiteDetails"_qs); }
    void showSiteList() override { calls.append(u"showSiteList"_qs); }
    void showAdrEditButton() override { calls.append(u"showAdrEditButton"_qs); }
    bool shown = false;
    int printed = 0;
    // Everything asked for, in order (printSites included).
    QStringList calls;
};

class FakeImportView : public ImportView
{
public:
    bool isShown() const override { return shown; }
    void showImportResult(const QString &imported, const QString &failed) override
    {
        results.append(imported + u'/' + failed);
    }
    bool shown = false;
    // "imported/failed" of every result shown, in order.
    QStringList results;
};

class FakeRemovalView : public RemovalView
{
public:
    bool isShown() const override { return shown; }
    int siteId() const override { return site; }
    bool waitingForSite() const override { return waiting; }
    void clearWaiting() override { waiting = false; }
    void printAddressList(int siteId) override
    {
        printedSites.append(siteId);
        calls.append(u"printAddressList "_qs + QString::number(siteId));
    }
    void showRemovalResult(const QString &removed, const QString &failed) override
    {
        calls.append(u"showRemovalResult "_qs + removed + u'/' + failed);
    }
    bool shown = false;
    int site = 0;
    bool waiting = false;
    QList<int> printedSites;
    // Everything asked for, in order (the list rebuilds included).
    QStringList calls;
};

class FakeAlarmSettingsView : public AlarmSettingsView
{
public:
    bool isShown() const override { return shown; }
    void setObjectTag(const QString &tag) override { objectTag = tag; }
    QString currentActionId() const override { return actionId; }
    void setCurrentActionId(const QString &id) override { actionId = id; }
    void printActionList() override { calls.append(u"printActionList"_qs); }
    void printActionDetails(const QString &id) override
    {
        calls.append(u"printActionDetails "_qs + id);
        if (onPrintActionDetails)
            onPrintActionDetails(id);
    }
    bool shown = false;
    QString objectTag;
    QString actionId;
    // The list rebuilds asked for, in order.
    QStringList calls;
    // Lets a test act as the screen does when it shows an action's details.
    std::function<void(const QString &actionId)> onPrintActionDetails;
};

class FakeUsersView : public UsersView
{
public:
    bool isShown() const override { return shown; }
    void printUsers() override { calls.append(u"printUsers"_qs); }
    void usersChanged() override { calls.append(u"usersChanged"_qs); }
    void userChanged() override { calls.append(u"userChanged"_qs); }
    bool shown = false;
    // The rebuilds asked for, in order.
    QStringList calls;
};

// All the fakes, attached to a handler with attach().
struct FakeScreens
{
    FakeDialogs dialogs;
    FakeLoginView login;
    FakeStatusView status;
    FakeSettingsView settings;
    FakeSitesView sites;
    FakeRemovalView removal;
    FakeAlarmSettingsView alarmSettings;
    FakeUsersView users;
    FakeImportView import;

    Views views()
    {
        return Views{&dialogs, &settings, &sites, &removal, &alarmSettings, &users, &import};
    }

    // Records what the handler's session, selection and records tell the screens. The
    // connections end with the handler.
    void listenTo(OrvaneHandlerClass &h)
    {
        QObject::connect(&h.session(), &Session::started, &h.session(), [this] {
            ++status.firstTabsSelected;
            status.visible = true;
            login.visible = false;
            ++login.passwordCleared;
        });
        QObject::connect(&h.session(), &Session::ended, &h.session(), [this] {
            ++login.shown;
            login.visible = true;
            status.visible = false;
            ++status.closed;
        });
        QObject::connect(&h.sites(), &SiteList::listed, &h.sites(), [this](bool own) {
            status.calls.append(own ? u"listed own"_qs : u"listed customer"_qs);
        });
        QObject::connect(&h.sites(), &SiteList::addressesChanged, &h.sites(),
                         [this](int siteId, const QStringList &ids) {
                             status.calls.append(u"addressesChanged "_qs + QString::number(siteId) +
                                                 u' ' + ids.join(u','));
                         });
        QObject::connect(&h.sites(), &SiteList::logChanged, &h.sites(), [this](int siteId) {
            status.calls.append(u"logChanged "_qs + QString::number(siteId));
        });
        QObject::connect(&h.chart(), &StatsChart::changed, &h.chart(),
                         [this] { status.calls.append(u"chartChanged"_qs); });
        QObject::connect(&h.selection(), &Selection::reselected, &h.selection(),
                         [this] { status.calls.append(u"reselected"_qs); });
    }
};
