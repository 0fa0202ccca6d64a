#pragma once

// One alarm rule's page of the alarm settings screen: the address the rule's action watches,
// its triggers and whether the logged-in user is told by SMS, e-mail and push. A drawer picks
// an address or a trigger; a popover removes a trigger; the menu deletes the rule. Every list is
// rebuilt from the site record, and every edit changes the record and sends it at once. The
// alarm settings screen opens the page and is told when the operator leaves it.

#include "status/listrowmodel.h"
#include "ui/qmlsingleton.h"
#include "ui/rulepickermodel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AlarmAction;
class Handler;
class Receiver;
class Site;

class AlarmRulePage : public QObject, public QmlSingleton<AlarmRulePage>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(ListRowModel *details READ details CONSTANT)
    Q_PROPERTY(RulePickerModel *picker READ picker CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY labelsChanged)
    Q_PROPERTY(QString pickerTitle READ pickerTitle NOTIFY labelsChanged)
    Q_PROPERTY(QString removeTriggerText READ removeTriggerText NOTIFY labelsChanged)
    Q_PROPERTY(Overlay openOverlay READ openOverlay NOTIFY openOverlayChanged)
    Q_PROPERTY(int pickerWidth READ pickerWidth NOTIFY openOverlayChanged)

public:
    // What is open over the page: nothing, the address or trigger picker, the popover that
    // removes a trigger, or the rule's menu.
    enum Overlay { NoOverlay, Picker, TriggerPopover, RuleMenu };
    Q_ENUM(Overlay)

    explicit AlarmRulePage(Handler &handler, QObject *parent = nullptr);

    ListRowModel *details() { return &m_details; }
    RulePickerModel *picker() { return &m_picker; }
    QString title() const { return m_title; }
    QString pickerTitle() const { return m_pickerTitle; }
    QString removeTriggerText() const { return m_removeTriggerText; }
    Overlay openOverlay() const { return m_overlay; }
    int pickerWidth() const { return m_pickerWidth; }
    // The action whose details are shown; empty for a rule still being made.
    const QString &actionId() const { return m_actionId; }

    // The window's width in whole pixels, as the view lays it out.
    void setWindowWidth(int width) { m_width = width; }

    // What the alarm settings screen calls: a rule shown, a new one made, a rule the service
    // confirmed.
    void showRule(const QString &actionId);
    void showNewRule();
    void takeSavedRule(const QString &actionId);
    // The page's lists are emptied when the screen opens.
    void clear();

    // What a list shows for the address an action watches.
    QString addressText(const AlarmAction &action) const;
    // Sends the deletion of the action's receivers, then of the action, and drops the record.
    void deleteAction(Site &site, const QString &actionId);

    Q_INVOKABLE void goBack();
    Q_INVOKABLE void chooseDetailRow(int row);
    // A swipe on a detail row: a trigger's row removes the trigger; any other row leaves the
    // view only, until the next rebuild.
    Q_INVOKABLE void deleteSwipedDetailRow(int row);
    // A long tap; returns true: the gesture is handled.
    Q_INVOKABLE bool pressAndHoldDetailRow(int row);
    Q_INVOKABLE void openRuleMenu();
    Q_INVOKABLE void openTriggerPopover();
    // An overlay closed by the view: by a click outside it or Escape.
    Q_INVOKABLE void overlayClosed(AlarmRulePage::Overlay overlay);
    Q_INVOKABLE void deleteRuleFromMenu();
    Q_INVOKABLE void removeChosenTrigger();
    // The picker's row of that id: an address id ("*" for every address) or a trigger. An id
    // the picker no longer shows does nothing.
    Q_INVOKABLE void choosePickerRow(const QString &id);
    Q_INVOKABLE void closePicker();
    void closeOverlays();

    void PrintActionDetails(const QString &actionId);
    Receiver *FindActionReceiver() const;
    void PrintAddressPicker();
    void PrintTriggerPicker();

    // What is edited ("ACTION:" + id or "ADD_ACTION"), and what the pickers and the popover act
    // on ("ADDRESS:" + action id, "TRIGGER:" + action id or "TRIGGER:" + position).
    QString editedTag;
    QString pickerTargetTag;

signals:
    void labelsChanged();
    void openOverlayChanged();
    void actionIdChanged();
    // The operator left the page for the rule list, having deleted the rule or not.
    void left();
    void ruleDeleted();

private:
    void setActionId(const QString &actionId);
    void setOverlay(Overlay overlay);
    void openPicker();
    Site *selectedSite() const;
    void switchNotification(int kind);
    // The removal of one trigger by the popover or a swipe; position is a "TRIGGER:" tag
    // (any other two-part tag removes nothing, but the action is still printed and sent).
    void removeTrigger(const QString &position);

    Handler &h;
    ListRowModel m_details;
    RulePickerModel m_picker;
    QString m_actionId;
    int m_width = 480;
    QString m_title;
    QString m_pickerTitle;
    QString m_removeTriggerText;
    Overlay m_overlay = NoOverlay;
    int m_pickerWidth = 0;
};
