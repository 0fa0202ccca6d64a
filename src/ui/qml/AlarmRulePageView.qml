import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvane

// One rule's page of the alarm settings screen: its address, triggers and notifications, the
// address and trigger picker in a drawer from the right, the trigger popover and the rule's
// menu.
ColumnLayout {
    id: rulePage
    spacing: 0
    TitleBar {
        objectName: "ruleToolBar"
        backObjectName: "ruleBackButton"
        backName: qsTr("LANG_BACK")
        titleObjectName: "ruleTitleLabel"
        title: AlarmRulePage.title
        onBackClicked: AlarmRulePage.goBack()
        IconButton {
            objectName: "ruleMenuButton"
            glyph: "more_vert"
            label: qsTr("LANG_MENU")
            onClicked: AlarmRulePage.openRuleMenu()
        }
    }
    ListView {
        id: details
        objectName: "ruleDetails"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        model: AlarmRulePage.details
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Accessible.name: AlarmRulePage.title
        delegate: RowDelegate {
            kind: "setting"
            defaultHeight: 48
            swipeDelete: true
            deleteText: qsTr("LANG_DELETE")
            onClicked: AlarmRulePage.chooseDetailRow(index)
            onPressAndHold: AlarmRulePage.pressAndHoldDetailRow(index)
            onDeleteRequested: (row) => AlarmRulePage.deleteSwipedDetailRow(row)
        }
        Label {
            anchors.centerIn: parent
            visible: details.count === 0
            text: qsTr("LANG_GETTING_LIST")
            color: Theme.textMedium
            font.pixelSize: Theme.pt(12)
        }
    }

    // The rule's menu: its one item deletes the rule.
    Popup {
        // Open while the page says so; closing it tells the page (onClosed).
        visible: AlarmRulePage.openOverlay === AlarmRulePage.RuleMenu
        objectName: "ruleMenu"
        x: rulePage.width - width - 8
        y: 8
        width: 200
        padding: 0
        onClosed: AlarmRulePage.overlayClosed(AlarmRulePage.RuleMenu)
        background: Rectangle {
            color: Theme.surface
            border.color: Qt.rgba(0, 0, 0, 0.22)
            radius: 4
        }
        contentItem: ItemDelegate {
            objectName: "deleteRuleItem"
            text: qsTr("LANG_DELETE")
            Accessible.name: text
            onClicked: AlarmRulePage.deleteRuleFromMenu()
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
        // Open while the page says so; closing it tells the page (onClosed).
        visible: AlarmRulePage.openOverlay === AlarmRulePage.TriggerPopover
        objectName: "triggerPopover"
        width: 250
        height: 200
        x: Math.round((rulePage.width - width) / 2)
        y: Math.round((rulePage.height - height) / 2)
        modal: true
        dim: true
        padding: 0
        onClosed: AlarmRulePage.overlayClosed(AlarmRulePage.TriggerPopover)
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
                text: AlarmRulePage.title
                color: Theme.textMedium
                font.pixelSize: Theme.pt(11)
                elide: Text.ElideRight
            }
            ItemDelegate {
                objectName: "removeTriggerItem"
                Layout.fillWidth: true
                text: AlarmRulePage.removeTriggerText
                Accessible.name: text
                onClicked: AlarmRulePage.removeChosenTrigger()
                contentItem: RowLayout {
                    spacing: 16
                    Picture { name: "ic_delete_black_48dp"; colour: Theme.alarm }
                    Label {
                        Layout.fillWidth: true
                        text: AlarmRulePage.removeTriggerText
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
        // Open while the page says so; closing it tells the page (onClosed).
        visible: AlarmRulePage.openOverlay === AlarmRulePage.Picker
        objectName: "picker"
        edge: Qt.RightEdge
        // Opened only by the rows that fill it, never by a drag from the edge.
        interactive: false
        width: AlarmRulePage.pickerWidth
        height: rulePage.height
        onClosed: AlarmRulePage.overlayClosed(AlarmRulePage.Picker)
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            TitleBar {
                objectName: "pickerToolBar"
                backObjectName: "pickerBackButton"
                backName: qsTr("LANG_BACK")
                titleObjectName: "pickerTitleLabel"
                title: AlarmRulePage.pickerTitle
                onBackClicked: AlarmRulePage.closePicker()
            }
            SearchField {
                Layout.fillWidth: true
                model: AlarmRulePage.picker
                prompt: qsTr("LANG_SEARCH")
            }
            ListView {
                objectName: "pickerList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                reuseItems: true
                model: AlarmRulePage.picker
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                Accessible.name: AlarmRulePage.pickerTitle
                delegate: RulePickerDelegate {
                    onClicked: AlarmRulePage.choosePickerRow(pickId)
                }
            }
        }
    }
}
