#pragma once

// Small recording fakes of the screen ports, for tests of the request and response handling.

#include "core/views.h"

#include <QStringList>

class FakeDialogs : public Dialogs
{
public:
    void showMessage(const QString &text) override { messages.append(text); }
    QStringList messages;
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
    bool visible = false;
    int closed = 0;
    int firstTabsSelected = 0;
    QString label;
};

class FakeSettingsView : public SettingsView
{
public:
    bool isShown() const override { return shown; }
    void refreshAccountDetails() override { ++refreshed; }
    void returnToPreviousTab() override { ++returned; }
    bool shown = false;
    int refreshed = 0;
    int returned = 0;
};

// All four fakes, attached to a handler with attach().
struct FakeScreens
{
    FakeDialogs dialogs;
    FakeLoginView login;
    FakeStatusView status;
    FakeSettingsView settings;

    Views views() { return Views{&dialogs, &login, &status, &settings}; }
};
