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
        objectName: "lvAdrInfo"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        reuseItems: true
        model: StatusScreen.lvAdrInfo
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Accessible.name: StatusScreen.labelAdrName
        delegate: AddressInfoDelegate {
            onClicked: StatusScreen.lvAdrInfoItemClick(kind)
        }
    }

    Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.divider }

    ToolBar {
        id: bar
        objectName: StatusScreen.toolBarZoneVisible ? "ToolBarZone" : "ToolBarAdrCmd"
        Layout.fillWidth: true
        Layout.preferredHeight: 64
        Material.background: Theme.surface
        Material.elevation: 0

        RowLayout {
            anchors.fill: parent
            spacing: 0
            visible: StatusScreen.toolBarZoneVisible
            BarButton {
                objectName: "sbArm"
                glyph: "lock"
                label: qsTr("LANG_ARM")
                onClicked: StatusScreen.sbArmClick()
            }
            BarButton {
                objectName: "sbArmHome"
                glyph: "home"
                label: qsTr("LANG_ARM_HOME")
                onClicked: StatusScreen.sbArmHomeClick()
            }
            BarButton {
                objectName: "sbDisarm"
                glyph: "lock_open"
                tint: Theme.alarm
                label: qsTr("LANG_DISARM")
                onClicked: StatusScreen.sbDisarmClick()
            }
        }
        RowLayout {
            anchors.fill: parent
            spacing: 0
            visible: StatusScreen.toolBarAdrCmdVisible
            BarButton {
                objectName: "sbAdrStats"
                glyph: "show_chart"
                label: qsTr("LANG_STATISTICS")
                onClicked: StatusScreen.MultiViewAdrStatsStartShowing()
            }
            BarButton {
                objectName: "sbAdrCmd"
                glyph: "send"
                label: qsTr("LANG_COMMANDS")
                onClicked: StatusScreen.MultiViewAdrCmdStartShowing()
            }
        }
    }

    PopoverList {
        id: statsPopover
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: StatusScreen.multiViewAdrStatsOpen
        objectName: "MultiViewAdrStats"
        listName: "lvAdrStats"
        parent: page
        model: StatusScreen.lvAdrStats
        width: StatusScreen.popoverWidth
        maxHeight: page.height - bar.height - 16
        x: 8
        y: page.height - bar.height - height - 8
        onRowClicked: (row) => StatusScreen.lvAdrStatsItemClick(row)
        onClosed: StatusScreen.multiViewAdrStatsClosed()
    }

    PopoverList {
        id: commandsPopover
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: StatusScreen.multiViewAdrCmdOpen
        objectName: "MultiViewAdrCmd"
        listName: "lvAdrCommands"
        parent: page
        model: StatusScreen.lvAdrCommands
        width: StatusScreen.popoverWidth
        maxHeight: page.height - bar.height - 16
        x: page.width - width - 8
        y: page.height - bar.height - height - 8
        // It comes in from the right.
        enter: Transition {
            NumberAnimation { property: "x"; from: page.width; to: page.width - commandsPopover.width - 8; duration: 150 }
        }
        onRowClicked: (row) => StatusScreen.lvAdrCommandsItemClick(row)
        onClosed: StatusScreen.multiViewAdrCmdClosed()
    }
}
