import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvane

// The address removal screen: the select-all box and the refresh button, the site's addresses
// with check boxes (until fetched, only a refresh button), and the remove button, which shows
// the service's answer until the selection changes.
ScreenPage {
    id: win
    controller: AddressRemovalScreen

    Shortcut {
        enabled: win.takesBackKey
        context: Qt.ApplicationShortcut
        sequences: ["F12", "Back"]
        onActivated: AddressRemovalScreen.FormKeyUp(Qt.Key_F12)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleBar {
            objectName: "ToolBarMain"
            backObjectName: "MainBackButton"
            backName: qsTr("LANG_BACK")
            titleObjectName: "LabelCaption"
            title: qsTr("LANG_DEL_ADDRESSES_CAPTION")
            onBackClicked: AddressRemovalScreen.MainBackButtonClick()
        }

        Rectangle {
            objectName: "ToolBar1"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            color: Theme.background
            CheckBox {
                objectName: "CheckBox1"
                anchors.left: parent.left
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                text: AddressRemovalScreen.checkBox1Text
                checked: AddressRemovalScreen.checkBox1Checked
                onToggled: AddressRemovalScreen.CheckBox1Change(checked)
            }
            BusyIndicator {
                anchors.right: refresh.left
                anchors.verticalCenter: parent.verticalCenter
                height: 32
                width: 32
                running: AddressRemovalScreen.waiting
                visible: running
            }
            IconButton {
                id: refresh
                objectName: "SpeedButton2"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                glyph: "refresh"
                iconColour: Theme.primary
                label: qsTr("LANG_ITEM_LOG_REFRESH")
                onClicked: AddressRemovalScreen.SpeedButton2Click()
            }
        }

        ListView {
            id: addresses
            objectName: "lvAdrList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            reuseItems: true
            model: AddressRemovalScreen.lvAdrList
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Accessible.name: qsTr("LANG_DEL_ADDRESSES_CAPTION")
            delegate: AddressRemovalDelegate {
                onToggleRequested: (addressId) => AddressRemovalScreen.toggleAddress(addressId)
            }

            // Until the list is fetched it offers only this.
            Item {
                objectName: "ToolBar2"
                visible: AddressRemovalScreen.toolBar2Visible
                anchors.top: parent.top
                width: parent.width
                height: 120
                Button {
                    objectName: "SpeedButton3"
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.margin
                    flat: true
                    text: qsTr("LANG_ITEM_LOG_REFRESH")
                    font.pixelSize: Theme.pt(14)
                    Material.foreground: Theme.primary
                    onClicked: AddressRemovalScreen.SpeedButton3Click()
                }
            }
        }

        BottomBar {
            objectName: "tbSettingsCommand"
            buttonName: "SpeedButton1"
            text: AddressRemovalScreen.speedButton1Text
            onClicked: AddressRemovalScreen.SpeedButton1Click()
        }
    }
}
