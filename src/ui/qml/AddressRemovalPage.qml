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
        onActivated: AddressRemovalScreen.handleKey(Qt.Key_F12)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleBar {
            objectName: "titleBar"
            backObjectName: "MainBackButton"
            backName: qsTr("LANG_BACK")
            titleObjectName: "LabelCaption"
            title: qsTr("LANG_DEL_ADDRESSES_CAPTION")
            onBackClicked: AddressRemovalScreen.goBack()
        }

        Rectangle {
            objectName: "selectionBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            color: Theme.background
            CheckBox {
                objectName: "checkAllBox"
                anchors.left: parent.left
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                text: AddressRemovalScreen.checkedCountText
                checked: AddressRemovalScreen.allChecked
                onToggled: AddressRemovalScreen.checkAll(checked)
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
                objectName: "refreshButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                glyph: "refresh"
                iconColour: Theme.primary
                label: qsTr("LANG_ITEM_LOG_REFRESH")
                onClicked: AddressRemovalScreen.fetchList()
            }
        }

        ListView {
            id: addresses
            objectName: "addressList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            reuseItems: true
            model: AddressRemovalScreen.addressList
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Accessible.name: qsTr("LANG_DEL_ADDRESSES_CAPTION")
            delegate: AddressRemovalDelegate {
                onToggleRequested: (addressId) => AddressRemovalScreen.toggleAddress(addressId)
            }

            // Until the list is fetched it offers only this.
            Item {
                objectName: "fetchBar"
                visible: AddressRemovalScreen.fetchBarVisible
                anchors.top: parent.top
                width: parent.width
                height: 120
                Button {
                    objectName: "fetchButton"
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.margin
                    flat: true
                    text: qsTr("LANG_ITEM_LOG_REFRESH")
                    font.pixelSize: Theme.pt(14)
                    Material.foreground: Theme.primary
                    onClicked: AddressRemovalScreen.fetchList()
                }
            }
        }

        BottomBar {
            objectName: "removeBar"
            buttonName: "SpeedButton1"
            text: AddressRemovalScreen.removeButtonText
            onClicked: AddressRemovalScreen.pressRemoveButton()
        }
    }
}
