#pragma once

// The alarm settings screen: the notification rules of the selected site, and one rule's page
// (AlarmRulePage) shown in place of the list. The rule list names each action's address and
// triggers, ends with a row that makes a new rule, and deletes a rule swiped away.

#include "ui/qmlsingleton.h"
#include "ui/rulelistmodel.h"
#include "ui/screencontroller.h"

#include <QtQml/qqmlregistration.h>

class AlarmRulePage;

class AlarmRulesScreen : public ScreenController, public QmlSingleton<AlarmRulesScreen>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool rulePageShown READ rulePageShown NOTIFY rulePageShownChanged)
    Q_PROPERTY(RuleListModel *rules READ rules CONSTANT)

public:
    AlarmRulesScreen(Handler &handler, AlarmRulePage &rulePage, QObject *parent = nullptr);

    QString caption() const override { return langText("LANG_ALARMSETTINGS_CAPTION"); }
    bool rulePageShown() const { return m_rulePageShown; }
    RuleListModel *rules() { return &m_rules; }

    // The window's width in whole pixels, as the view lays it out.
    Q_INVOKABLE void setWindowWidth(int width);

    // The status screen's menu item: the rule list, both lists emptied, the site's receivers
    // and then its actions asked for, the screen shown.
    void open();

    // Back, F12: closes the picker, or else what is open over the rule's page and goes back a
    // step. Returns true when the key was used up.
    Q_INVOKABLE bool handleKey(int key);
    Q_INVOKABLE void close();
    // The rule of that action opened, or a new rule made; nothing when the list no longer
    // shows that row.
    Q_INVOKABLE void openRule(const QString &actionId);
    Q_INVOKABLE void addRule();
    // A swipe on a rule's row asks before the rule is deleted; a swipe on the add row takes it
    // out of the view only, until the next rebuild.
    Q_INVOKABLE void deleteSwipedRule(const QString &actionId);
    Q_INVOKABLE void hideSwipedAddRow();

    void PrintActionList();

signals:
    void rulePageShownChanged();

private:
    // The action shown, told to the selection while the screen is on show: an answer about a
    // receiver of another name links it to that action.
    void tellActionOnDisplay();
    // The service confirmed an action: its details are shown.
    void showSavedAction(const QString &actionId);
    void setRulePageShown(bool shown);
    // What the debug log calls a row: "ACTION:" + its action id, or "ADD_ACTION".
    static QString rowSecret(const RuleRow &row);
    void logClick(const RuleRow &row);

    AlarmRulePage &m_rulePage;
    RuleListModel m_rules;
    bool m_rulePageShown = false;
};
