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
        onActivated: StatusScreen.handleKey(Qt.Key_F12)
    }
    Shortcut {
        enabled: win.onTop
        sequence: "F11"
        onActivated: StatusScreen.handleKey(Qt.Key_F11)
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
                objectName: "siteDrawerButton"
                visible: StatusScreen.page === StatusScreen.Lists
                glyph: "location_city"
                label: qsTr("LANG_SHOW_SITES")
                onClicked: StatusScreen.showOverlay(StatusScreen.SiteDrawer)
            }
            IconButton {
                objectName: "backButton"
                visible: StatusScreen.page !== StatusScreen.Lists
                glyph: "arrow_back"
                label: qsTr("LANG_BACK")
                onClicked: StatusScreen.goBack()
            }
            Label {
                objectName: "screenTitle"
                Layout.fillWidth: true
                Layout.leftMargin: 8
                text: [StatusScreen.siteName, AddressPage.addressName, qsTr("LANG_STATUS_STATSCAPTION")][StatusScreen.page]
                font.pixelSize: Theme.pt(18)
                color: "white"
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
                Accessible.name: text
            }
            IconButton {
                objectName: "searchButton"
                visible: StatusScreen.page === StatusScreen.Lists && StatusScreen.searchAvailable
                glyph: "search"
                label: qsTr("LANG_SEARCH")
                selected: (StatusScreen.listTab === StatusScreen.Addresses && StatusScreen.addressList.searchVisible)
                          || (StatusScreen.listTab === StatusScreen.Log && StatusScreen.logList.searchVisible)
                onClicked: StatusScreen.toggleSearch()
            }
            IconButton {
                objectName: "addressFilterButton"
                visible: StatusScreen.page === StatusScreen.Lists && StatusScreen.addressFilterAvailable
                glyph: "filter_list"
                label: qsTr("LANG_FILTER_ADDRESSES")
                selected: StatusScreen.addressFilterOn
                onClicked: StatusScreen.toggleAddressFilter()
            }
            IconButton {
                objectName: "chartButton"
                visible: StatusScreen.page === StatusScreen.Address && ChartPage.hasStatistics
                glyph: "arrow_forward"
                label: qsTr("LANG_FORWARD")
                onClicked: StatusScreen.showChart()
            }
            IconButton {
                objectName: "refreshChartButton"
                visible: StatusScreen.page === StatusScreen.Chart
                glyph: "refresh"
                label: qsTr("LANG_ITEM_LOG_REFRESH")
                onClicked: ChartPage.refresh()
            }
            IconButton {
                objectName: "chartMenuButton"
                visible: StatusScreen.page === StatusScreen.Chart
                glyph: "more_vert"
                label: qsTr("LANG_MENU")
                onClicked: ChartPage.showOverlay(ChartPage.Commands)
            }
            IconButton {
                objectName: "menuButton"
                visible: StatusScreen.page === StatusScreen.Lists
                glyph: "more_vert"
                label: qsTr("LANG_MENU")
                onClicked: StatusScreen.showOverlay(StatusScreen.Menu)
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
            objectName: "pages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: StatusScreen.page

            // Page 0: the three lists.
            ColumnLayout {
                spacing: 0
                TabBar {
                    objectName: "listTabs"
                    Layout.fillWidth: true
                    currentIndex: StatusScreen.listTab
                    onCurrentIndexChanged: StatusScreen.listTab = currentIndex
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
                    currentIndex: StatusScreen.listTab

                    ListView {
                        objectName: "summaryList"
                        clip: true
                        reuseItems: true
                        model: StatusScreen.summaryList
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.vertical: ScrollBar {}
                        Accessible.name: qsTr("LANG_STATUS_MENU1")
                        delegate: RowDelegate {
                            kind: "status"
                            defaultHeight: 40
                            onClicked: StatusScreen.openSummaryRow(index)
                        }
                    }

                    ColumnLayout {
                        spacing: 0
                        SearchField {
                            Layout.fillWidth: true
                            model: StatusScreen.addressList
                            prompt: qsTr("LANG_SEARCH")
                        }
                        ListView {
                            objectName: "addressList"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            clip: true
                            reuseItems: true
                            model: StatusScreen.addressList
                            boundsBehavior: Flickable.StopAtBounds
                            ScrollBar.vertical: ScrollBar {}
                            Accessible.name: qsTr("LANG_STATUS_MENU2")
                            delegate: AddressDelegate {
                                editMode: StatusScreen.addressEditMode
                                onClicked: StatusScreen.openListedAddress(addressId)
                                onCheckToggled: (addressId, on) => StatusScreen.addressList.setAddressChecked(addressId, on)
                            }
                        }
                    }

                    ColumnLayout {
                        spacing: 0
                        SearchField {
                            Layout.fillWidth: true
                            model: StatusScreen.logList
                            prompt: qsTr("LANG_SEARCH")
                        }
                        ListView {
                            objectName: "logList"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            clip: true
                            reuseItems: true
                            model: StatusScreen.logList
                            ScrollBar.vertical: ScrollBar {}
                            Accessible.name: qsTr("LANG_STATUS_MENU3")
                            // Pulling the list down past its top asks for the newest events.
                            property bool pulled: false
                            onContentYChanged: if (contentY < -70 && dragging) pulled = true
                            onDraggingChanged: if (!dragging && pulled) { pulled = false; StatusScreen.refreshLog() }
                            header: Item {
                                width: ListView.view ? ListView.view.width : 0
                                height: StatusScreen.logList.refreshing ? 40 : 0
                                BusyIndicator {
                                    anchors.centerIn: parent
                                    running: StatusScreen.logList.refreshing
                                    visible: running
                                    height: 32
                                    width: 32
                                }
                            }
                            delegate: LogDelegate {
                                onClicked: StatusScreen.openLogEvent(addressId, eventText)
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
                                    objectName: "refreshLogItem"
                                    text: qsTr("LANG_ITEM_LOG_REFRESH")
                                    onTriggered: StatusScreen.refreshLog()
                                }
                            }
                        }
                        ToolBar {
                            Layout.fillWidth: true
                            Material.background: Theme.surface
                            Material.elevation: 0
                            Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: Theme.divider }
                            ToolButton {
                                objectName: "moreLogsButton"
                                anchors.centerIn: parent
                                text: qsTr("LANG_MORE_LOGS")
                                Material.foreground: Theme.primary
                                Accessible.name: text
                                onClicked: StatusScreen.loadMoreLogs()
                            }
                        }
                    }
                }
            }

            // Page 1: one address.
            AddressPageView {}

            // Page 2: statistics.
            ChartPageView {}
        }
    }

    Drawer {
        id: sitesDrawer
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: StatusScreen.openOverlay === StatusScreen.SiteDrawer
        objectName: "siteDrawer"
        edge: Qt.LeftEdge
        // Dragged open from the window's edge only while the status page is on top.
        interactive: win.onTop
        width: Math.min(360, win.width * 0.85)
        height: win.height
        onAboutToShow: if (StatusScreen.openOverlay !== StatusScreen.SiteDrawer) StatusScreen.showOverlay(StatusScreen.SiteDrawer)
        onClosed: StatusScreen.closeOverlay(StatusScreen.SiteDrawer)
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            Label {
                objectName: "siteDrawerCaption"
                Layout.fillWidth: true
                Layout.preferredHeight: Theme.toolBarHeight
                leftPadding: Theme.margin
                verticalAlignment: Text.AlignVCenter
                text: SiteDrawer.caption
                color: Theme.primary
                font.pixelSize: Theme.pt(18)
                elide: Text.ElideRight
            }
            SearchField {
                Layout.fillWidth: true
                model: SiteDrawer.rows
                prompt: qsTr("LANG_SEARCH")
                Component.onCompleted: SiteDrawer.rows.searchVisible = true
            }
            ListView {
                objectName: "siteList"
                Accessible.name: SiteDrawer.caption
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                reuseItems: true
                model: SiteDrawer.rows
                ScrollBar.vertical: ScrollBar {}
                delegate: SiteRowDelegate {
                    onClicked: SiteDrawer.chooseSite(siteId)
                }
            }
        }
    }

    Menu {
        // Open while the screen says so; closing it tells the screen (onClosed).
        visible: StatusScreen.openOverlay === StatusScreen.Menu
        objectName: "menu"
        x: win.width - width - 8
        y: 8
        onClosed: StatusScreen.closeOverlay(StatusScreen.Menu)
        // Flat, as every renderer draws it.
        background: Rectangle {
            implicitWidth: 200
            color: Theme.surface
            border.color: Theme.divider
            radius: 2
        }
        MenuItem {
            objectName: "settingsItem"
            text: qsTr("LANG_ITEM_SETTINGS")
            onTriggered: StatusScreen.openSettings()
        }
        MenuItem {
            objectName: "alarmRulesItem"
            text: qsTr("LANG_ITEM_ALARMSETTINGS")
            onTriggered: StatusScreen.openAlarmRules()
        }
        MenuItem {
            objectName: "aboutItem"
            text: qsTr("LANG_ITEM_ABOUT")
            onTriggered: StatusScreen.openAbout()
        }
        MenuItem {
            objectName: "logOutItem"
            text: qsTr("LANG_ITEM_LOGOUT")
            onTriggered: StatusScreen.logOut()
        }
    }

    Menu {
        // Open while the chart says so; closing it tells the chart (onClosed).
        visible: ChartPage.openOverlay === ChartPage.Commands
        objectName: "chartMenu"
        x: win.width - width - 8
        y: 8
        width: ChartPage.popoverWidth
        onClosed: ChartPage.closeOverlay(ChartPage.Commands)
        background: Rectangle {
            color: Theme.surface
            border.color: Theme.divider
            radius: 2
        }
        MenuItem {
            objectName: "showLabelsItem"
            text: qsTr("LANG_ITEM_SHOW_LABELS")
            highlighted: ChartPage.highlightedCommand === 0
            onTriggered: ChartPage.toggleLabels()
        }
        MenuItem {
            objectName: "clearStatisticsItem"
            text: qsTr("LANG_ITEM_CLEAR_STATS")
            highlighted: ChartPage.highlightedCommand === 1
            onTriggered: ChartPage.clearStatistics()
        }
    }
}
