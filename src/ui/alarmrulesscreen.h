#pragma once

// The alarm settings screen: the notification rules of the selected site. Page 0 lists the
// site's actions; page 1 shows one action: the address it watches, its triggers and whether the
// logged-in user is told by SMS, e-mail and push. A drawer picks an address or a trigger; a
// popover removes a trigger; the menu deletes the action. Every list is rebuilt from the site
// record, and every edit changes the record and sends it at once.

#include "status/listrowmodel.h"
#include "ui/qmlsingleton.h"
#include "ui/screencontroller.h"

#include <QtQml/qqmlregistration.h>

class AlarmAction;
class Receiver;
class Site;
class QQmlEngine;
class QJSEngine;

class AlarmRulesScreen : public ScreenController, public QmlSingleton<AlarmRulesScreen>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int tabAlarmSettingsIndex READ tabAlarmSettingsIndex NOTIFY pageChanged)
    Q_PROPERTY(ListRowModel *lvAlarmSettings READ lvAlarmSettings CONSTANT)
    Q_PROPERTY(ListRowModel *lvAlarmSettingsDetail READ lvAlarmSettingsDetail CONSTANT)
    Q_PROPERTY(ListRowModel *lvAlarmSettingsAdrList READ lvAlarmSettingsAdrList CONSTANT)
    Q_PROPERTY(QString lblAlarmSettingsDetail READ lblAlarmSettingsDetail NOTIFY labelsChanged)
    Q_PROPERTY(QString lblAddAddress READ lblAddAddress NOTIFY labelsChanged)
    Q_PROPERTY(QString lbDelSMSMailText READ lbDelSMSMailText NOTIFY labelsChanged)
    Q_PROPERTY(
        bool mvAlarmSettingsAdrListOpen READ mvAlarmSettingsAdrListOpen NOTIFY overlaysChanged)
    Q_PROPERTY(
        int mvAlarmSettingsAdrListWidth READ mvAlarmSettingsAdrListWidth NOTIFY overlaysChanged)
    Q_PROPERTY(bool mvAlarmSettingsDelReceiverOpen READ mvAlarmSettingsDelReceiverOpen NOTIFY
                   overlaysChanged)
    Q_PROPERTY(bool mvAlarmSettingsAddReceiversOpen READ mvAlarmSettingsAddReceiversOpen NOTIFY
                   overlaysChanged)

public:
    explicit AlarmRulesScreen(Handler &handler, QObject *parent = nullptr);

    QString caption() const override { return langText("LANG_ALARMSETTINGS_CAPTION"); }
    int tabAlarmSettingsIndex() const { return m_page; }
    ListRowModel *lvAlarmSettings() { return &m_actions; }
    ListRowModel *lvAlarmSettingsDetail() { return &m_details; }
    ListRowModel *lvAlarmSettingsAdrList() { return &m_picker; }
    QString lblAlarmSettingsDetail() const { return m_detailTitle; }
    QString lblAddAddress() const { return m_pickerTitle; }
    QString lbDelSMSMailText() const { return m_delTriggerText; }
    bool mvAlarmSettingsAdrListOpen() const { return m_drawerOpen; }
    int mvAlarmSettingsAdrListWidth() const { return m_drawerWidth; }
    bool mvAlarmSettingsDelReceiverOpen() const { return m_delReceiverOpen; }
    bool mvAlarmSettingsAddReceiversOpen() const { return m_menuOpen; }

    // The window's width in whole pixels, as the view lays it out.
    Q_INVOKABLE void setFormWidth(int width) { m_width = width; }

    // The status screen's menu item: page 0, both lists emptied, the site's receivers and then
    // its actions asked for, the screen shown.
    void open();

    // Event handlers.
    // Returns true when the key was used up.
    Q_INVOKABLE bool FormKeyUp(int key);
    Q_INVOKABLE void sbAlarmSettingsBackClick();
    Q_INVOKABLE void sbAlarmSettingsDetailBackClick();
    Q_INVOKABLE void lvAlarmSettingsItemClick(int row);
    // A swipe on a row: an action's row asks before the rule is deleted; the add row leaves the
    // view only, until the next rebuild.
    Q_INVOKABLE void lvAlarmSettingsDeletingItem(int row);
    Q_INVOKABLE void lvAlarmSettingsDetailItemClick(int row);
    Q_INVOKABLE void lvAlarmSettingsDetailDeletingItem(int row);
    // A long tap; returns true: the gesture is handled.
    Q_INVOKABLE bool lvAlarmSettingsDetailGesture(int row);
    Q_INVOKABLE void sbAlarmSettingsMenuClick();
    Q_INVOKABLE void mvAlarmSettingsAddReceiversStartShowing();
    Q_INVOKABLE void mvAlarmSettingsDelReceiverStartShowing();
    // A popover or the drawer, named by its control name, closed: by the screen, a click
    // outside it or Escape.
    Q_INVOKABLE void overlayClosed(const QString &name);
    Q_INVOKABLE void lbItemDelActionClick();
    Q_INVOKABLE void lbDelSMSMailClick();
    Q_INVOKABLE void lvAlarmSettingsAdrListItemClick(int row);
    Q_INVOKABLE void sbAddAdressBackClick();

    // The screen's operations.
    void PrintActionList();
    void PrintActionDetails(const QString &actionId);
    Receiver *FindActionReceiver() const;
    void PrintAddressPicker();
    void PrintTriggerPicker();

    // Navigation state: the row tag of what is edited ("ACTION:" + id or "ADD_ACTION"), the
    // action whose details are shown, and what the pickers and the popover act on
    // ("ADDRESS:" + action id, "TRIGGER:" + action id or "TRIGGER:" + position).
    QString ObjectTag;
    QString CurrentActionId;
    QString PositionTag;

signals:
    void pageChanged();
    void labelsChanged();
    void overlaysChanged();

private:
    // The action shown, told to the selection while the screen is on show: an answer about a
    // receiver of another name links it to that action.
    void setCurrentActionId(const QString &actionId);
    void tellActionOnDisplay();
    // The service confirmed an action: its details are shown.
    void showSavedAction(const QString &actionId);
    void setPage(int page);
    void setDrawerOpen(bool open);
    void openDrawer();
    void closeOverlays();
    Site *selectedSite() const;
    AlarmAction *findAction(const QString &id) const;
    // What a list shows for the address an action watches.
    QString actionAddressText(const AlarmAction &action) const;
    // Sends the deletion of the action's receivers, then of the action, and drops the record.
    void deleteAction(Site &site, const QString &actionId);
    void switchNotification(int kind);
    // The removal of one trigger by the popover or a swipe; position is a "TRIGGER:" tag
    // (any other two-part tag removes nothing, but the action is still printed and sent).
    void removeTrigger(const QString &position);

    ListRowModel m_actions;
    ListRowModel m_details;
    ListRowModel m_picker;
    int m_page = 0;
    int m_width = 648;
    QString m_detailTitle;
    QString m_pickerTitle;
    QString m_delTriggerText;
    bool m_drawerOpen = false;
    int m_drawerWidth = 0;
    bool m_delReceiverOpen = false;
    bool m_menuOpen = false;
};
