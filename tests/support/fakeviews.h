#pragma once

// Small recording fakes of the screen ports, for tests of the request and response handling.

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

class FakeLoginView : public LoginView
{
public:
    void showLogin() override
    {
        ++shown;
        visible = true;
    }
    void hideLogin() override { visible = false; }
    void clearPassword() override { ++passwordCleared; }
    int shown = 0;
    int passwordCleared = 0;
    bool visible = true;
};

class FakeStatusView : public StatusView
{
public:
    void showStatus() override { visible = true; }
    void closeStatus() override
    {
        visible = false;
        ++closed;
    }
    void selectFirstTabs() override { ++firstTabsSelected; }
    QString siteNameLabel() const override { return label; }
    void setSiteNameLabel(const QString &text) override { label = text; }
    int mainPage() const override { return page; }
    int innerTab() const override { return tab; }
    QString selectedAddress() const override { return address; }
    void tabControl1Change() override { calls.append(u"tabControl1Change"_qs); }
    int screenWidth() const override { return width; }
    void showAreaBar(bool area) override { areaBar = area ? 1 : 0; }
    void setFilterPicture(int generalImage) override { filterPicture = generalImage; }
    void printStatusList() override { calls.append(u"printStatusList"_qs); }
    void printAddressList(int siteId) override
    {
        calls.append(u"printAddressList "_qs + QString::number(siteId));
    }
    void printAdrInfoList(const QString &a) override { calls.append(u"printAdrInfoList "_qs + a); }
    void printLogList() override { calls.append(u"printLogList"_qs); }
    void printChart() override { calls.append(u"printChart"_qs); }
    bool visible = false;
    int closed = 0;
    int firstTabsSelected = 0;
    QString label;
    int page = 0;
    int tab = 0;
    QString address;
    int width = 400;
    // -1 until a list operation chose a bar; then 1 for the area bar, 0 for the command bar.
    int areaBar = -1;
    int filterPicture = -1;
    // The list rebuilds and tab changes asked for, in order.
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
        return Views{&dialogs, &login,         &status, &settings, &sites,
                     &removal, &alarmSettings, &users,  &import};
    }
};
