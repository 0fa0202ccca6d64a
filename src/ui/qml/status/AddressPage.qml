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
        model: TFormStatus.lvAdrInfo
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Accessible.name: TFormStatus.labelAdrName
        delegate: RowDelegate {
            kind: "info"
            defaultHeight: 60
            onClicked: TFormStatus.lvAdrInfoItemClick(index)
        }
    }

    Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.divider }

    ToolBar {
        id: bar
        objectName: TFormStatus.toolBarZoneVisible ? "ToolBarZone" : "ToolBarAdrCmd"
        Layout.fillWidth: true
        Layout.preferredHeight: 64
        Material.background: Theme.surface
        Material.elevation: 0

        RowLayout {
            anchors.fill: parent
            spacing: 0
            visible: TFormStatus.toolBarZoneVisible
            BarButton {
                objectName: "sbArm"
                glyph: "lock"
                label: qsTr("LANG_ARM")
                onClicked: TFormStatus.sbArmClick()
            }
            BarButton {
                objectName: "sbArmHome"
                glyph: "home"
                label: qsTr("LANG_ARM_HOME")
                onClicked: TFormStatus.sbArmHomeClick()
            }
            BarButton {
                objectName: "sbDisarm"
                glyph: "lock_open"
                tint: Theme.alarm
                label: qsTr("LANG_DISARM")
                onClicked: TFormStatus.sbDisarmClick()
            }
        }
        RowLayout {
            anchors.fill: parent
            spacing: 0
            visible: TFormStatus.toolBarAdrCmdVisible
            BarButton {
                objectName: "sbAdrStats"
                glyph: "show_chart"
                label: qsTr("LANG_STATISTICS")
                onClicked: TFormStatus.MultiViewAdrStatsStartShowing()
            }
            BarButton {
                objectName: "sbAdrCmd"
                glyph: "send"
                label: qsTr("LANG_COMMANDS")
                onClicked: TFormStatus.MultiViewAdrCmdStartShowing()
            }
        }
    }

    PopoverList {
        id: statsPopover
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: TFormStatus.multiViewAdrStatsOpen
        objectName: "MultiViewAdrStats"
        listName: "lvAdrStats"
        parent: page
        model: TFormStatus.lvAdrStats
        width: TFormStatus.popoverWidth
        maxHeight: page.height - bar.height - 16
        x: 8
        y: page.height - bar.height - height - 8
        onRowClicked: (row) => TFormStatus.lvAdrStatsItemClick(row)
        onClosed: TFormStatus.multiViewAdrStatsClosed()
    }

    PopoverList {
        id: commandsPopover
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: TFormStatus.multiViewAdrCmdOpen
        objectName: "MultiViewAdrCmd"
        listName: "lvAdrCommands"
        parent: page
        model: TFormStatus.lvAdrCommands
        width: TFormStatus.popoverWidth
        maxHeight: page.height - bar.height - 16
        x: page.width - width - 8
        y: page.height - bar.height - height - 8
        // It comes in from the right.
        enter: Transition {
            NumberAnimation { property: "x"; from: page.width; to: page.width - commandsPopover.width - 8; duration: 150 }
        }
        onRowClicked: (row) => TFormStatus.lvAdrCommandsItemClick(row)
        onClosed: TFormStatus.multiViewAdrCmdClosed()
    }
}
