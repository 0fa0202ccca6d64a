import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvane

// The alarm settings screen: the site's rules, and one rule's page (AlarmRulePageView.qml)
// beside them.
ScreenPage {
    id: win
    controller: AlarmRulesScreen

    onWidthChanged: AlarmRulesScreen.setWindowWidth(width)
    Component.onCompleted: AlarmRulesScreen.setWindowWidth(width)

    Shortcut {
        enabled: win.takesBackKey
        context: Qt.ApplicationShortcut
        sequences: ["F12", "Back"]
        onActivated: AlarmRulesScreen.handleKey(Qt.Key_F12)
    }

    SwipeView {
        id: pages
        objectName: "rulePages"
        anchors.fill: parent
        interactive: false
        clip: true
        currentIndex: AlarmRulesScreen.rulePageShown ? 1 : 0

        ColumnLayout {
            objectName: "ruleListPage"
            spacing: 0
            TitleBar {
                objectName: "ruleListToolBar"
                backObjectName: "closeButton"
                backName: qsTr("LANG_BACK")
                titleObjectName: "captionLabel"
                title: qsTr("LANG_ALARMSETTINGS_CAPTION")
                onBackClicked: AlarmRulesScreen.close()
            }
            ListView {
                id: rules
                objectName: "ruleList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: AlarmRulesScreen.rules
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                Accessible.name: qsTr("LANG_ALARMSETTINGS_CAPTION")
                delegate: RuleDelegate {
                    onClicked: isAddRow ? AlarmRulesScreen.addRule() : AlarmRulesScreen.openRule(actionId)
                    onDeleteRequested: isAddRow ? AlarmRulesScreen.hideSwipedAddRow() : AlarmRulesScreen.deleteSwipedRule(actionId)
                }
                // Until the service's answer has filled the list.
                Label {
                    anchors.centerIn: parent
                    visible: rules.count === 0
                    text: qsTr("LANG_GETTING_LIST")
                    color: Theme.textMedium
                    font.pixelSize: Theme.pt(12)
                }
            }
        }

        AlarmRulePageView {
            objectName: "rulePage"
        }
    }
}
