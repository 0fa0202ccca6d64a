import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvane

ScreenPage {
    id: win
    controller: StatusScreen

    onWidthChanged: StatusScreen.setScreenWidth(width)
    Component.onCompleted: StatusScreen.setScreenWidth(width)

    Shortcut {
        enabled: win.takesBackKey
        context: Qt.ApplicationShortcut
        sequences: ["F12", "Back"]
        onActivated: StatusScreen.FormKeyUp(Qt.Key_F12)
    }
    Shortcut {
        enabled: win.onTop
        sequence: "F11"
        onActivated: StatusScreen.FormKeyUp(Qt.Key_F11)
    }
    // F5 asks again for what is shown, whichever control has the keyboard focus.
    Shortcut {
        enabled: win.onTop
        objectName: "refreshShortcut"
        sequence: "F5"
        onActivated: StatusScreen.refreshShownList()
    }

    header: ToolBar {
        Material.background: Theme.primary
        Material.foreground: "white"
        // Flat: the software renderer of headless runs draws no elevation shadow, nor its bar.
        Material.elevation: 0
        height: Theme.toolBarHeight
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 0
            IconButton {
                objectName: "sbSites"
                visible: StatusScreen.tabControlMainIndex === 0
                glyph: "location_city"
                label: qsTr("LANG_SHOW_SITES")
                onClicked: StatusScreen.MultiViewSitesStartShowing()
            }
            IconButton {
                objectName: "sbTabBack"
                visible: StatusScreen.tabControlMainIndex > 0
                glyph: "arrow_back"
                label: qsTr("LANG_BACK")
                onClicked: StatusScreen.sbTabBackClick()
            }
            Label {
                objectName: "LabelSiteName"
                Layout.fillWidth: true
                Layout.leftMargin: 8
                text: [StatusScreen.labelSiteName, StatusScreen.labelAdrName, qsTr("LANG_STATUS_STATSCAPTION")][StatusScreen.tabControlMainIndex]
                font.pixelSize: Theme.pt(18)
                color: "white"
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
                Accessible.name: text
            }
            IconButton {
                objectName: "sbSearch"
                visible: StatusScreen.tabControlMainIndex === 0 && StatusScreen.sbSearchVisible
                glyph: "search"
                label: qsTr("LANG_SEARCH")
                selected: (StatusScreen.tabControl1Index === 1 && StatusScreen.lvAddressList.searchVisible)
                          || (StatusScreen.tabControl1Index === 2 && StatusScreen.lvLogList.searchVisible)
                onClicked: StatusScreen.sbSearchClick()
            }
            IconButton {
                objectName: "sbFilterAdr"
                visible: StatusScreen.tabControlMainIndex === 0 && StatusScreen.sbFilterAdrVisible
                glyph: "filter_list"
                label: qsTr("LANG_FILTER_ADDRESSES")
                selected: StatusScreen.sbFilterAdrPicture === "Filter2_selected"
                onClicked: StatusScreen.sbFilterAdrClick()
            }
            IconButton {
                objectName: "sbTabStatNext"
                visible: StatusScreen.tabControlMainIndex === 1 && StatusScreen.sbTabStatNextVisible
                glyph: "arrow_forward"
                label: qsTr("LANG_FORWARD")
                onClicked: StatusScreen.sbTabStatNextClick()
            }
            IconButton {
                objectName: "sbRefreshStats"
                visible: StatusScreen.tabControlMainIndex === 2
                glyph: "refresh"
                label: qsTr("LANG_ITEM_LOG_REFRESH")
                onClicked: StatusScreen.sbRefreshStatsClick()
            }
            IconButton {
                id: sbStatCommands
                objectName: "sbStatCommands"
                visible: StatusScreen.tabControlMainIndex === 2
                glyph: "more_vert"
                label: qsTr("LANG_MENU")
                onClicked: StatusScreen.MultiViewStatCommandsStartShowing()
            }
            IconButton {
                id: sbSettings
                objectName: "sbSettings"
                visible: StatusScreen.tabControlMainIndex === 0
                glyph: "more_vert"
                label: qsTr("LANG_MENU")
                onClicked: StatusScreen.MultiViewSettingsStartShowing()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Requests under way: a thin line under the tool bar.
        ProgressBar {
            objectName: "connectionProgress"
            Layout.fillWidth: true
            Layout.preferredHeight: 3
            // The animation runs only while the line shows: a hidden one would still draw a
            // frame sixty times a second.
            indeterminate: visible
            visible: opacity > 0
            opacity: StatusScreen.connection.busy ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 300 } }
            Accessible.ignored: true
        }
        Rectangle {
            objectName: "connectionLine"
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? 32 : 0
            visible: StatusScreen.connection.problem
            color: "#fff8e1"
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.margin
                anchors.rightMargin: Theme.margin
                spacing: 8
                Text {
                    text: "cloud_off"
                    font.family: Theme.iconFamily
                    font.pixelSize: 18
                    color: "#8d6e00"
                }
                Label {
                    Layout.fillWidth: true
                    text: StatusScreen.connection.problemText
                    color: "#5d4a00"
                    font.pixelSize: Theme.pt(10)
                    elide: Text.ElideRight
                    Accessible.name: text
                }
            }
        }

        StackLayout {
            objectName: "TabControlMain"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: StatusScreen.tabControlMainIndex

            // Page 0: the three lists.
            ColumnLayout {
                spacing: 0
                TabBar {
                    id: tabs
                    objectName: "TabControl1"
                    Layout.fillWidth: true
                    currentIndex: StatusScreen.tabControl1Index
                    onCurrentIndexChanged: StatusScreen.tabControl1Index = currentIndex
                    Repeater {
                        model: [qsTr("LANG_STATUS_MENU1"), qsTr("LANG_STATUS_MENU2"), qsTr("LANG_STATUS_MENU3")]
                        TabButton {
                            required property string modelData
                            text: modelData
                            Accessible.name: modelData
                        }
                    }
                }
                StackLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    currentIndex: StatusScreen.tabControl1Index

                    ListView {
                        id: lvStatusList
                        objectName: "lvStatusList"
                        clip: true
                        reuseItems: true
                        model: StatusScreen.lvStatusList
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.vertical: ScrollBar {}
                        Accessible.name: qsTr("LANG_STATUS_MENU1")
                        delegate: RowDelegate {
                            kind: "status"
                            defaultHeight: 40
                            onClicked: StatusScreen.lvStatusListItemClick(index)
                        }
                    }

                    ColumnLayout {
                        spacing: 0
                        SearchField {
                            Layout.fillWidth: true
                            model: StatusScreen.lvAddressList
                            prompt: qsTr("LANG_SEARCH")
                        }
                        ListView {
                            objectName: "lvAddressList"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            clip: true
                            reuseItems: true
                            model: StatusScreen.lvAddressList
                            boundsBehavior: Flickable.StopAtBounds
                            ScrollBar.vertical: ScrollBar {}
                            Accessible.name: qsTr("LANG_STATUS_MENU2")
                            delegate: AddressDelegate {
                                editMode: StatusScreen.addressEditMode
                                onClicked: StatusScreen.lvAddressListItemClick(addressId)
                                onCheckToggled: (addressId, on) => StatusScreen.lvAddressList.setAddressChecked(addressId, on)
                            }
                        }
                    }

                    ColumnLayout {
                        spacing: 0
                        SearchField {
                            Layout.fillWidth: true
                            model: StatusScreen.lvLogList
                            prompt: qsTr("LANG_SEARCH")
                        }
                        ListView {
                            id: lvLogList
                            objectName: "lvLogList"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            clip: true
                            reuseItems: true
                            model: StatusScreen.lvLogList
                            ScrollBar.vertical: ScrollBar {}
                            Accessible.name: qsTr("LANG_STATUS_MENU3")
                            // Pulling the list down past its top asks for the newest events.
                            property bool pulled: false
                            onContentYChanged: if (contentY < -70 && dragging) pulled = true
                            onDraggingChanged: if (!dragging && pulled) { pulled = false; StatusScreen.lvLogListPullRefresh() }
                            header: Item {
                                width: ListView.view ? ListView.view.width : 0
                                height: StatusScreen.lvLogList.refreshing ? 40 : 0
                                BusyIndicator {
                                    anchors.centerIn: parent
                                    running: StatusScreen.lvLogList.refreshing
                                    visible: running
                                    height: 32
                                    width: 32
                                }
                            }
                            delegate: LogDelegate {
                                onClicked: StatusScreen.lvLogListItemClick(addressId, eventText)
                            }
                            TapHandler {
                                acceptedButtons: Qt.RightButton
                                onTapped: logMenu.popup()
                            }
                            Menu {
                                id: logMenu
                                // Flat, as every renderer draws it.
                                background: Rectangle {
                                    implicitWidth: 200
                                    color: Theme.surface
                                    border.color: Theme.divider
                                    radius: 2
                                }
                                MenuItem {
                                    objectName: "MenuItem1"
                                    text: qsTr("LANG_ITEM_LOG_REFRESH")
                                    onTriggered: StatusScreen.MenuItem1Click()
                                }
                            }
                        }
                        ToolBar {
                            Layout.fillWidth: true
                            Material.background: Theme.surface
                            Material.elevation: 0
                            Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: Theme.divider }
                            ToolButton {
                                objectName: "sbMoreLogs"
                                anchors.centerIn: parent
                                text: qsTr("LANG_MORE_LOGS")
                                Material.foreground: Theme.primary
                                Accessible.name: text
                                onClicked: StatusScreen.sbMoreLogsClick()
                            }
                        }
                    }
                }
            }

            // Page 1: one address.
            AddressPage {}

            // Page 2: statistics.
            ChartPage {}
        }
    }

    Drawer {
        id: sitesDrawer
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: StatusScreen.multiViewSitesOpen
        objectName: "MultiViewSites"
        edge: Qt.LeftEdge
        // Dragged open from the window's edge only while the status page is on top.
        interactive: win.onTop
        width: Math.min(360, win.width * 0.85)
        height: win.height
        onAboutToShow: if (!StatusScreen.multiViewSitesOpen) StatusScreen.MultiViewSitesStartShowing()
        onClosed: StatusScreen.multiViewSitesClosed()
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            Label {
                objectName: "LabelSites"
                Layout.fillWidth: true
                Layout.preferredHeight: Theme.toolBarHeight
                leftPadding: Theme.margin
                verticalAlignment: Text.AlignVCenter
                text: StatusScreen.labelSites
                color: Theme.primary
                font.pixelSize: Theme.pt(18)
                elide: Text.ElideRight
            }
            SearchField {
                Layout.fillWidth: true
                model: StatusScreen.lbSites
                prompt: qsTr("LANG_SEARCH")
                Component.onCompleted: StatusScreen.lbSites.searchVisible = true
            }
            ListView {
                objectName: "lbSites"
                Accessible.name: StatusScreen.labelSites
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                reuseItems: true
                model: StatusScreen.lbSites
                ScrollBar.vertical: ScrollBar {}
                delegate: RowDelegate {
                    kind: "site"
                    onClicked: StatusScreen.lbSitesItemClick(index)
                }
            }
        }
    }

    Menu {
        id: settingsMenu
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: StatusScreen.multiViewSettingsOpen
        objectName: "MultiViewSettings"
        x: win.width - width - 8
        y: 8
        onClosed: StatusScreen.multiViewSettingsClosed()
        // Flat, as every renderer draws it.
        background: Rectangle {
            implicitWidth: 200
            color: Theme.surface
            border.color: Theme.divider
            radius: 2
        }
        MenuItem {
            objectName: "ListBoxItemSettings"
            text: qsTr("LANG_ITEM_SETTINGS")
            onTriggered: StatusScreen.ListBoxItemSettingsClick()
        }
        MenuItem {
            objectName: "ListBoxItemAlarms"
            text: qsTr("LANG_ITEM_ALARMSETTINGS")
            onTriggered: StatusScreen.ListBoxItemAlarmsClick()
        }
        MenuItem {
            objectName: "ListBoxItemAbout"
            text: qsTr("LANG_ITEM_ABOUT")
            onTriggered: StatusScreen.ListBoxItemAboutClick()
        }
        MenuItem {
            objectName: "ListBoxItemLogout"
            text: qsTr("LANG_ITEM_LOGOUT")
            onTriggered: StatusScreen.ListBoxItemLogoutClick()
        }
    }

    Menu {
        id: statCommandsMenu
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: StatusScreen.multiViewStatCommandsOpen
        objectName: "MultiViewStatCommands"
        x: win.width - width - 8
        y: 8
        width: StatusScreen.popoverWidth
        onClosed: StatusScreen.multiViewStatCommandsClosed()
        background: Rectangle {
            color: Theme.surface
            border.color: Theme.divider
            radius: 2
        }
        MenuItem {
            objectName: "lbiShowLabels"
            text: qsTr("LANG_ITEM_SHOW_LABELS")
            highlighted: StatusScreen.lbStatCommandsIndex === 0
            onTriggered: StatusScreen.lbiShowLabelsClick()
        }
        MenuItem {
            objectName: "lbiClearStats"
            text: qsTr("LANG_ITEM_CLEAR_STATS")
            highlighted: StatusScreen.lbStatCommandsIndex === 1
            onTriggered: StatusScreen.lbiClearStatsClick()
        }
    }
}
