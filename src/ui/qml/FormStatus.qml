import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvane

ScreenPage {
    id: win
    controller: TFormStatus

    onWidthChanged: TFormStatus.setScreenWidth(width)
    Component.onCompleted: TFormStatus.setScreenWidth(width)

    Shortcut {
        enabled: win.takesBackKey
        context: Qt.ApplicationShortcut
        sequences: ["F12", "Back"]
        onActivated: TFormStatus.FormKeyUp(Qt.Key_F12)
    }
    Shortcut {
        enabled: win.onTop
        sequence: "F11"
        onActivated: TFormStatus.FormKeyUp(Qt.Key_F11)
    }
    // F5 asks again for what is shown, whichever control has the keyboard focus.
    Shortcut {
        enabled: win.onTop
        objectName: "refreshShortcut"
        sequence: "F5"
        onActivated: TFormStatus.refreshShownList()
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
                visible: TFormStatus.tabControlMainIndex === 0
                glyph: "location_city"
                label: qsTr("LANG_SHOW_SITES")
                onClicked: TFormStatus.MultiViewSitesStartShowing()
            }
            IconButton {
                objectName: "sbTabBack"
                visible: TFormStatus.tabControlMainIndex > 0
                glyph: "arrow_back"
                label: qsTr("LANG_BACK")
                onClicked: TFormStatus.sbTabBackClick()
            }
            Label {
                objectName: "LabelSiteName"
                Layout.fillWidth: true
                Layout.leftMargin: 8
                text: [TFormStatus.labelSiteName, TFormStatus.labelAdrName, qsTr("LANG_STATUS_STATSCAPTION")][TFormStatus.tabControlMainIndex]
                font.pixelSize: Theme.pt(18)
                color: "white"
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
                Accessible.name: text
            }
            IconButton {
                objectName: "sbSearch"
                visible: TFormStatus.tabControlMainIndex === 0 && TFormStatus.sbSearchVisible
                glyph: "search"
                label: qsTr("LANG_SEARCH")
                selected: (TFormStatus.tabControl1Index === 1 && TFormStatus.lvAddressList.searchVisible)
                          || (TFormStatus.tabControl1Index === 2 && TFormStatus.lvLogList.searchVisible)
                onClicked: TFormStatus.sbSearchClick()
            }
            IconButton {
                objectName: "sbFilterAdr"
                visible: TFormStatus.tabControlMainIndex === 0 && TFormStatus.sbFilterAdrVisible
                glyph: "filter_list"
                label: qsTr("LANG_FILTER_ADDRESSES")
                selected: TFormStatus.sbFilterAdrPicture === "Filter2_selected"
                onClicked: TFormStatus.sbFilterAdrClick()
            }
            IconButton {
                objectName: "sbTabStatNext"
                visible: TFormStatus.tabControlMainIndex === 1 && TFormStatus.sbTabStatNextVisible
                glyph: "arrow_forward"
                label: qsTr("LANG_FORWARD")
                onClicked: TFormStatus.sbTabStatNextClick()
            }
            IconButton {
                objectName: "sbRefreshStats"
                visible: TFormStatus.tabControlMainIndex === 2
                glyph: "refresh"
                label: qsTr("LANG_ITEM_LOG_REFRESH")
                onClicked: TFormStatus.sbRefreshStatsClick()
            }
            IconButton {
                id: sbStatCommands
                objectName: "sbStatCommands"
                visible: TFormStatus.tabControlMainIndex === 2
                glyph: "more_vert"
                label: qsTr("LANG_MENU")
                onClicked: TFormStatus.MultiViewStatCommandsStartShowing()
            }
            IconButton {
                id: sbSettings
                objectName: "sbSettings"
                visible: TFormStatus.tabControlMainIndex === 0
                glyph: "more_vert"
                label: qsTr("LANG_MENU")
                onClicked: TFormStatus.MultiViewSettingsStartShowing()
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
            opacity: TFormStatus.connection.busy ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 300 } }
            Accessible.ignored: true
        }
        Rectangle {
            objectName: "connectionLine"
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? 32 : 0
            visible: TFormStatus.connection.problem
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
                    text: TFormStatus.connection.problemText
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
            currentIndex: TFormStatus.tabControlMainIndex

            // Page 0: the three lists.
            ColumnLayout {
                spacing: 0
                TabBar {
                    id: tabs
                    objectName: "TabControl1"
                    Layout.fillWidth: true
                    currentIndex: TFormStatus.tabControl1Index
                    onCurrentIndexChanged: TFormStatus.tabControl1Index = currentIndex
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
                    currentIndex: TFormStatus.tabControl1Index

                    ListView {
                        id: lvStatusList
                        objectName: "lvStatusList"
                        clip: true
                        reuseItems: true
                        model: TFormStatus.lvStatusList
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.vertical: ScrollBar {}
                        Accessible.name: qsTr("LANG_STATUS_MENU1")
                        delegate: RowDelegate {
                            kind: "status"
                            defaultHeight: 40
                            onClicked: TFormStatus.lvStatusListItemClick(index)
                        }
                    }

                    ColumnLayout {
                        spacing: 0
                        SearchField {
                            Layout.fillWidth: true
                            model: TFormStatus.lvAddressList
                            prompt: qsTr("LANG_SEARCH")
                        }
                        ListView {
                            objectName: "lvAddressList"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            clip: true
                            reuseItems: true
                            model: TFormStatus.lvAddressList
                            boundsBehavior: Flickable.StopAtBounds
                            ScrollBar.vertical: ScrollBar {}
                            Accessible.name: qsTr("LANG_STATUS_MENU2")
                            delegate: RowDelegate {
                                kind: "address"
                                defaultHeight: 50
                                editMode: TFormStatus.addressEditMode
                                onClicked: TFormStatus.lvAddressListItemClick(index)
                                onToggled: (i, on) => TFormStatus.lvAddressList.setChecked(i, on)
                            }
                        }
                    }

                    ColumnLayout {
                        spacing: 0
                        SearchField {
                            Layout.fillWidth: true
                            model: TFormStatus.lvLogList
                            prompt: qsTr("LANG_SEARCH")
                        }
                        ListView {
                            id: lvLogList
                            objectName: "lvLogList"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            clip: true
                            reuseItems: true
                            model: TFormStatus.lvLogList
                            ScrollBar.vertical: ScrollBar {}
                            Accessible.name: qsTr("LANG_STATUS_MENU3")
                            // Pulling the list down past its top asks for the newest events.
                            property bool pulled: false
                            onContentYChanged: if (contentY < -70 && dragging) pulled = true
                            onDraggingChanged: if (!dragging && pulled) { pulled = false; TFormStatus.lvLogListPullRefresh() }
                            header: Item {
                                width: ListView.view ? ListView.view.width : 0
                                height: TFormStatus.lvLogList.refreshing ? 40 : 0
                                BusyIndicator {
                                    anchors.centerIn: parent
                                    running: TFormStatus.lvLogList.refreshing
                                    visible: running
                                    height: 32
                                    width: 32
                                }
                            }
                            delegate: RowDelegate {
                                kind: "log"
                                defaultHeight: 50
                                onClicked: TFormStatus.lvLogListItemClick(index)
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
                                    onTriggered: TFormStatus.MenuItem1Click()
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
                                onClicked: TFormStatus.sbMoreLogsClick()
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
        visible: TFormStatus.multiViewSitesOpen
        objectName: "MultiViewSites"
        edge: Qt.LeftEdge
        // Dragged open from the window's edge only while the status page is on top.
        interactive: win.onTop
        width: Math.min(360, win.width * 0.85)
        height: win.height
        onAboutToShow: if (!TFormStatus.multiViewSitesOpen) TFormStatus.MultiViewSitesStartShowing()
        onClosed: TFormStatus.multiViewSitesClosed()
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            Label {
                objectName: "LabelSites"
                Layout.fillWidth: true
                Layout.preferredHeight: Theme.toolBarHeight
                leftPadding: Theme.margin
                verticalAlignment: Text.AlignVCenter
                text: TFormStatus.labelSites
                color: Theme.primary
                font.pixelSize: Theme.pt(18)
                elide: Text.ElideRight
            }
            SearchField {
                Layout.fillWidth: true
                model: TFormStatus.lbSites
                prompt: qsTr("LANG_SEARCH")
                Component.onCompleted: TFormStatus.lbSites.searchVisible = true
            }
            ListView {
                objectName: "lbSites"
                Accessible.name: TFormStatus.labelSites
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                reuseItems: true
                model: TFormStatus.lbSites
                ScrollBar.vertical: ScrollBar {}
                delegate: RowDelegate {
                    kind: "site"
                    onClicked: TFormStatus.lbSitesItemClick(index)
                }
            }
        }
    }

    Menu {
        id: settingsMenu
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: TFormStatus.multiViewSettingsOpen
        objectName: "MultiViewSettings"
        x: win.width - width - 8
        y: 8
        onClosed: TFormStatus.multiViewSettingsClosed()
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
            onTriggered: TFormStatus.ListBoxItemSettingsClick()
        }
        MenuItem {
            objectName: "ListBoxItemAlarms"
            text: qsTr("LANG_ITEM_ALARMSETTINGS")
            onTriggered: TFormStatus.ListBoxItemAlarmsClick()
        }
        MenuItem {
            objectName: "ListBoxItemAbout"
            text: qsTr("LANG_ITEM_ABOUT")
            onTriggered: TFormStatus.ListBoxItemAboutClick()
        }
        MenuItem {
            objectName: "ListBoxItemLogout"
            text: qsTr("LANG_ITEM_LOGOUT")
            onTriggered: TFormStatus.ListBoxItemLogoutClick()
        }
    }

    Menu {
        id: statCommandsMenu
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: TFormStatus.multiViewStatCommandsOpen
        objectName: "MultiViewStatCommands"
        x: win.width - width - 8
        y: 8
        width: TFormStatus.popoverWidth
        onClosed: TFormStatus.multiViewStatCommandsClosed()
        background: Rectangle {
            color: Theme.surface
            border.color: Theme.divider
            radius: 2
        }
        MenuItem {
            objectName: "lbiShowLabels"
            text: qsTr("LANG_ITEM_SHOW_LABELS")
            highlighted: TFormStatus.lbStatCommandsIndex === 0
            onTriggered: TFormStatus.lbiShowLabelsClick()
        }
        MenuItem {
            objectName: "lbiClearStats"
            text: qsTr("LANG_ITEM_CLEAR_STATS")
            highlighted: TFormStatus.lbStatCommandsIndex === 1
            onTriggered: TFormStatus.lbiClearStatsClick()
        }
    }
}
