import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvane

// The alarm settings screen: the site's actions on page 0, one action on page 1, the address
// and trigger picker in a drawer from the right, the trigger popover and the action menu.
ScreenPage {
    id: win
    controller: AlarmRulesScreen

    onWidthChanged: AlarmRulesScreen.setFormWidth(width)
    Component.onCompleted: AlarmRulesScreen.setFormWidth(width)

    Shortcut {
        enabled: win.takesBackKey
        context: Qt.ApplicationShortcut
        sequences: ["F12", "Back"]
        onActivated: AlarmRulesScreen.FormKeyUp(Qt.Key_F12)
    }

    SwipeView {
        id: pages
        objectName: "tabAlarmSettings"
        anchors.fill: parent
        interactive: false
        clip: true
        currentIndex: AlarmRulesScreen.tabAlarmSettingsIndex

        // Page 0: the actions of the site.
        ColumnLayout {
            objectName: "tiAlarmSettings"
            spacing: 0
            TitleBar {
                objectName: "tbarAlarmSettings"
                backObjectName: "sbAlarmSettingsBack"
                backName: qsTr("LANG_BACK")
                titleObjectName: "lblAlarmSettings"
                title: qsTr("LANG_ALARMSETTINGS_CAPTION")
                onBackClicked: AlarmRulesScreen.sbAlarmSettingsBackClick()
            }
            ListView {
                id: actions
                objectName: "lvAlarmSettings"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: AlarmRulesScreen.lvAlarmSettings
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                Accessible.name: qsTr("LANG_ALARMSETTINGS_CAPTION")
                delegate: RowDelegate {
                    kind: "action"
                    defaultHeight: 56
                    swipeDelete: true
                    deleteText: qsTr("LANG_DELETE")
                    onClicked: AlarmRulesScreen.lvAlarmSettingsItemClick(index)
                    onDeleteRequested: (row) => AlarmRulesScreen.lvAlarmSettingsDeletingItem(row)
                }
                // Until the service's answer has filled the list.
                Label {
                    anchors.centerIn: parent
                    visible: actions.count === 0
                    text: qsTr("LANG_GETTING_LIST")
                    color: Theme.textMedium
                    font.pixelSize: Theme.pt(12)
                }
            }
        }

        // Page 1: one action.
        ColumnLayout {
            objectName: "tiAlarmSettingsDetails"
            spacing: 0
            TitleBar {
                objectName: "tbarAlarmSettingsDetail"
                backObjectName: "sbAlarmSettingsDetailBack"
                backName: qsTr("LANG_BACK")
                titleObjectName: "lblAlarmSettingsDetail"
                title: AlarmRulesScreen.lblAlarmSettingsDetail
                onBackClicked: AlarmRulesScreen.sbAlarmSettingsDetailBackClick()
                IconButton {
                    objectName: "sbAlarmSettingsMenu"
                    glyph: "more_vert"
                    label: qsTr("LANG_MENU")
                    onClicked: AlarmRulesScreen.sbAlarmSettingsMenuClick()
                }
            }
            ListView {
                id: details
                objectName: "lvAlarmSettingsDetail"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: AlarmRulesScreen.lvAlarmSettingsDetail
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                Accessible.name: AlarmRulesScreen.lblAlarmSettingsDetail
                delegate: RowDelegate {
                    kind: "setting"
                    defaultHeight: 48
                    swipeDelete: true
                    deleteText: qsTr("LANG_DELETE")
                    onClicked: AlarmRulesScreen.lvAlarmSettingsDetailItemClick(index)
                    onPressAndHold: AlarmRulesScreen.lvAlarmSettingsDetailGesture(index)
                    onDeleteRequested: (row) => AlarmRulesScreen.lvAlarmSettingsDetailDeletingItem(row)
                }
                Label {
                    anchors.centerIn: parent
                    visible: details.count === 0
                    text: qsTr("LANG_GETTING_LIST")
                    color: Theme.textMedium
                    font.pixelSize: Theme.pt(12)
                }
            }
        }
    }

    // The action's menu: its one item deletes the action.
    Popup {
        id: actionMenu
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: AlarmRulesScreen.mvAlarmSettingsAddReceiversOpen
        objectName: "mvAlarmSettingsAddReceivers"
        x: win.width - width - 8
        y: 8
        width: 200
        padding: 0
        onClosed: AlarmRulesScreen.overlayClosed(objectName)
        background: Rectangle {
            color: Theme.surface
            border.color: Qt.rgba(0, 0, 0, 0.22)
            radius: 4
        }
        contentItem: ItemDelegate {
            objectName: "lbItemDelAction"
            text: qsTr("LANG_DELETE")
            Accessible.name: text
            onClicked: AlarmRulesScreen.lbItemDelActionClick()
            contentItem: RowLayout {
                spacing: 16
                Picture { name: "ic_delete_black_48dp" }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("LANG_DELETE")
                    font.pixelSize: Theme.pt(13)
                }
            }
        }
    }

    // Removes the trigger the user clicked.
    Popup {
        id: triggerPopover
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: AlarmRulesScreen.mvAlarmSettingsDelReceiverOpen
        objectName: "mvAlarmSettingsDelReceiver"
        width: 250
        height: 200
        x: Math.round((win.width - width) / 2)
        y: Math.round((win.height - height) / 2)
        modal: true
        dim: true
        padding: 0
        onClosed: AlarmRulesScreen.overlayClosed(objectName)
        background: Rectangle {
            color: Theme.surface
            border.color: Qt.rgba(0, 0, 0, 0.22)
            radius: 4
        }
        contentItem: ColumnLayout {
            spacing: 0
            Label {
                Layout.fillWidth: true
                Layout.margins: Theme.margin
                text: AlarmRulesScreen.lblAlarmSettingsDetail
                color: Theme.textMedium
                font.pixelSize: Theme.pt(11)
                elide: Text.ElideRight
            }
            ItemDelegate {
                objectName: "lbDelSMSMail"
                Layout.fillWidth: true
                text: AlarmRulesScreen.lbDelSMSMailText
                Accessible.name: text
                onClicked: AlarmRulesScreen.lbDelSMSMailClick()
                contentItem: RowLayout {
                    spacing: 16
                    Picture { name: "ic_delete_black_48dp"; colour: Theme.alarm }
                    Label {
                        Layout.fillWidth: true
                        text: AlarmRulesScreen.lbDelSMSMailText
                        color: Theme.alarm
                        font.pixelSize: Theme.pt(13)
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }

    // The address and trigger picker.
    Drawer {
        id: picker
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: AlarmRulesScreen.mvAlarmSettingsAdrListOpen
        objectName: "mvAlarmSettingsAdrList"
        edge: Qt.RightEdge
        // Opened only by the rows that fill it, never by a drag from the edge.
        interactive: false
        width: AlarmRulesScreen.mvAlarmSettingsAdrListWidth
        height: win.height
        onClosed: AlarmRulesScreen.overlayClosed(objectName)
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            TitleBar {
                objectName: "tbAddAddress"
                backObjectName: "sbAddAdressBack"
                backName: qsTr("LANG_BACK")
                titleObjectName: "lblAddAddress"
                title: AlarmRulesScreen.lblAddAddress
                onBackClicked: AlarmRulesScreen.sbAddAdressBackClick()
            }
            SearchField {
                Layout.fillWidth: true
                model: AlarmRulesScreen.lvAlarmSettingsAdrList
                prompt: qsTr("LANG_SEARCH")
            }
            ListView {
                objectName: "lvAlarmSettingsAdrList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                reuseItems: true
                model: AlarmRulesScreen.lvAlarmSettingsAdrList
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                Accessible.name: AlarmRulesScreen.lblAddAddress
                delegate: RowDelegate {
                    kind: "picker"
                    defaultHeight: 48
                    onClicked: AlarmRulesScreen.lvAlarmSettingsAdrListItemClick(index)
                }
            }
        }
    }
}
