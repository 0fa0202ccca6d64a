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
        // Captions pile up, but the fields and the callback belong to the latest dialog: a second
        // query opened before the first is answered replaces its callback, while inputCaptions
        // then holds two entries.
        inputCaptions.append(caption);
        inputFields = fields;
        inputDone = std::move(done);
    }
    void confirm(const QString &text, ConfirmDone done) override
    {
        questions.append(text);
        // Kept uncalled, so the code under test goes on as if the question were still open. A
        // later question replaces it.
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

// What the settings screen would have been told: the user's own details and a site's details
// the service took, and a new password.
class FakeSettingsView
{
public:
    int refreshed = 0;
    int siteDetailsRefreshed = 0;
    int returned = 0;
};

// What the sites screen would have been told, in order: "listed customer", "detailsChanged
// <site>", "created <site>", "deleted <site>".
class FakeSitesView
{
public:
    QStringList calls;
};

// What the import screen would have been told: "imported/failed" of every import answered.
class FakeImportView
{
public:
    QStringList results;
};

// What the removal screen would have been told, in order: "removalAnswered <site> <removed>/
// <failed>" and "removalWaitEnded <site> refreshed|failed".
class FakeRemovalView
{
public:
    QStringList calls;
};

// What the alarm settings screen would have been told, in order: "rulesChanged <site>",
// "actionChanged <action>", "actionSaved <action>". The last two show an action's details.
class FakeAlarmSettingsView
{
public:
    // Acts as the screen does when it shows an action's details (the test's callback).
    void printActionDetails(const QString &actionId)
    {
        if (onPrintActionDetails)
            onPrintActionDetails(actionId);
    }
    QStringList calls;
    std::function<void(const QString &actionId)> onPrintActionDetails;
};

// What the users screen would have been told, in order: "listed", "addedOrDeleted",
// "userChanged".
class FakeUsersView
{
public:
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

    Views views() { return Views{&dialogs}; }

    // Records what the handler's session, selection and records tell the screens. The
    // connections end with the handler.
    void listenTo(Handler &h)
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
            if (!own)
                sites.calls.append(u"listed customer"_qs);
        });
        QObject::connect(&h.sites(), &SiteList::detailsChanged, &h.sites(), [this](int siteId) {
            sites.calls.append(u"detailsChanged "_qs + QString::number(siteId));
            ++settings.siteDetailsRefreshed;
        });
        QObject::connect(&h.sites(), &SiteList::created, &h.sites(), [this](int siteId) {
            sites.calls.append(u"created "_qs + QString::number(siteId));
        });
        QObject::connect(&h.sites(), &SiteList::deleted, &h.sites(), [this](int siteId) {
            sites.calls.append(u"deleted "_qs + QString::number(siteId));
        });
        QObject::connect(&h.session(), &Session::detailsChanged, &h.session(),
                         [this] { ++settings.refreshed; });
        QObject::connect(&h.session(), &Session::passwordChanged, &h.session(),
                         [this] { ++settings.returned; });
        QObject::connect(&h.sites(), &SiteList::rulesChanged, &h.sites(), [this](int siteId) {
            alarmSettings.calls.append(u"rulesChanged "_qs + QString::number(siteId));
        });
        QObject::connect(&h.sites(), &SiteList::actionChanged, &h.sites(),
                         [this](const QString &actionId) {
                             alarmSettings.calls.append(u"actionChanged "_qs + actionId);
                             alarmSettings.printActionDetails(actionId);
                         });
        QObject::connect(&h.sites(), &SiteList::actionSaved, &h.sites(),
                         [this](const QString &actionId) {
                             alarmSettings.calls.append(u"actionSaved "_qs + actionId);
                             alarmSettings.printActionDetails(actionId);
                         });
        QObject::connect(&h.users(), &UserRecords::listed, &h.users(),
                         [this] { users.calls.append(u"listed"_qs); });
        QObject::connect(&h.users(), &UserRecords::addedOrDeleted, &h.users(),
                         [this] { users.calls.append(u"addedOrDeleted"_qs); });
        QObject::connect(&h.users(), &UserRecords::userChanged, &h.users(),
                         [this] { users.calls.append(u"userChanged"_qs); });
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
        QObject::connect(&h.addressEdits(), &AddressEdits::importAnswered, &h.addressEdits(),
                         [this](const QString &imported, const QString &failed) {
                             import.results.append(imported + u'/' + failed);
                         });
        QObject::connect(&h.addressEdits(), &AddressEdits::removalAnswered, &h.addressEdits(),
                         [this](int siteId, const QString &removed, const QString &failed) {
                             removal.calls.append(
                                 u"removalAnswered %1 %2/%3"_qs.arg(siteId).arg(removed, failed));
                         });
        QObject::connect(&h.addressEdits(), &AddressEdits::removalWaitEnded, &h.addressEdits(),
                         [this](int siteId, bool refreshed) {
                             removal.calls.append(u"removalWaitEnded %1 %2"_qs.arg(siteId).arg(
                                 refreshed ? u"refreshed"_qs : u"failed"_qs));
                         });
    }
};
