import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvane

// Page 1 of the status screen: one address's information, and along the bottom the arm bar of
// an area or the statistics and command buttons of any other address, each with its popover.
ColumnLayout {
    id: page
    spacing: 0

    ListView {
        objectName: "informationList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        reuseItems: true
        model: AddressPage.informationList
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Accessible.name: AddressPage.addressName
        delegate: AddressInfoDelegate {
            onClicked: AddressPage.activateInformationRow(kind)
        }
    }

    Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.divider }

    ToolBar {
        id: bar
        objectName: AddressPage.isArea ? "areaBar" : "commandBar"
        Layout.fillWidth: true
        Layout.preferredHeight: 64
        Material.background: Theme.surface
        Material.elevation: 0

        RowLayout {
            anchors.fill: parent
            spacing: 0
            visible: AddressPage.isArea
            BarButton {
                objectName: "armButton"
                glyph: "lock"
                label: qsTr("LANG_ARM")
                onClicked: AddressPage.arm()
            }
            BarButton {
                objectName: "armHomeButton"
                glyph: "home"
                label: qsTr("LANG_ARM_HOME")
                onClicked: AddressPage.armHome()
            }
            BarButton {
                objectName: "disarmButton"
                glyph: "lock_open"
                tint: Theme.alarm
                label: qsTr("LANG_DISARM")
                onClicked: AddressPage.disarm()
            }
        }
        RowLayout {
            anchors.fill: parent
            spacing: 0
            visible: !AddressPage.isArea
            BarButton {
                objectName: "statisticsButton"
                glyph: "show_chart"
                label: qsTr("LANG_STATISTICS")
                onClicked: AddressPage.showOverlay(AddressPage.Statistics)
            }
            BarButton {
                objectName: "commandsButton"
                glyph: "send"
                label: qsTr("LANG_COMMANDS")
                onClicked: AddressPage.showOverlay(AddressPage.Commands)
            }
        }
    }

    PopoverList {
        id: statsPopover
        // Open while the page says so; closing it tells the page (onClosed).
        visible: AddressPage.openOverlay === AddressPage.Statistics
        objectName: "statisticsPopover"
        listName: "statisticList"
        parent: page
        model: AddressPage.statisticList
        width: AddressPage.popoverWidth
        maxHeight: page.height - bar.height - 16
        x: 8
        y: page.height - bar.height - height - 8
        delegate: StatisticRowDelegate {}
        onClosed: AddressPage.closeOverlay(AddressPage.Statistics)
    }

    PopoverList {
        id: commandsPopover
        // Open while the page says so; closing it tells the page (onClosed).
        visible: AddressPage.openOverlay === AddressPage.Commands
        objectName: "commandsPopover"
        listName: "commandList"
        parent: page
        model: AddressPage.commandList
        width: AddressPage.popoverWidth
        maxHeight: page.height - bar.height - 16
        x: page.width - width - 8
        y: page.height - bar.height - height - 8
        // It comes in from the right.
        enter: Transition {
            NumberAnimation { property: "x"; from: page.width; to: page.width - commandsPopover.width - 8; duration: 150 }
        }
        delegate: CommandRowDelegate {}
        onClosed: AddressPage.closeOverlay(AddressPage.Commands)
    }
}
