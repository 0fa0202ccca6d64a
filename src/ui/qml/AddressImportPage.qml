import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvane

// The address import screen: the export file with the server prefix row, the review list with
// its check boxes, and the target site with the import's result.
ScreenPage {
    id: win
    controller: AddressImportScreen

    Shortcut {
        enabled: win.takesBackKey
        context: Qt.ApplicationShortcut
        sequences: ["F12", "Back"]
        onActivated: AddressImportScreen.FormKeyUp(Qt.Key_F12)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleBar {
            objectName: "ToolBarMain"
            backObjectName: "MainBackButton"
            backName: qsTr("LANG_BACK")
            titleObjectName: "LabelCaption"
            title: AddressImportScreen.labelCaption
            onBackClicked: AddressImportScreen.MainBackButtonClick()
        }

        SwipeView {
            objectName: "TabControl1"
            Layout.fillWidth: true
            Layout.fillHeight: true
            interactive: false
            clip: true
            currentIndex: AddressImportScreen.tabControl1Index

            // The export file.
            ColumnLayout {
                objectName: "tabImportFile"
                spacing: 0
                ItemDelegate {
                    id: hdrImportFile
                    objectName: "hdrImportFile"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 120
                    Accessible.name: qsTr("LANG_IMPORT_OPEN_FILE")
                    enabled: !AddressImportScreen.fileBeingRead
                    opacity: enabled ? 1 : 0.6
                    onClicked: AddressImportScreen.hdrImportFileClick()
                    background: Rectangle {
                        color: hdrImportFile.down ? Qt.darker(Theme.primary, 1.15)
                                                  : hdrImportFile.hovered ? Qt.lighter(Theme.primary, 1.08) : Theme.primary
                    }
                    contentItem: Column {
                        spacing: 6
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "folder_open"
                            font.family: Theme.iconFamily
                            font.pixelSize: 40
                            color: "white"
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: qsTr("LANG_IMPORT_OPEN_FILE")
                            color: "white"
                            font.pixelSize: Theme.pt(18)
                            elide: Text.ElideRight
                        }
                    }
                }
                // While the chosen file is read: that it works, and a way to stop it.
                RowLayout {
                    objectName: "fileReading"
                    visible: AddressImportScreen.fileBeingRead
                    Layout.fillWidth: true
                    Layout.margins: Theme.margin
                    spacing: 12
                    BusyIndicator {
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        running: parent.visible
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("LANG_IMPORT_READING_FILE")
                        elide: Text.ElideRight
                        font.pixelSize: Theme.pt(13)
                    }
                    Button {
                        objectName: "cancelFileReading"
                        text: qsTr("LANG_DIALOG_CANCEL")
                        flat: true
                        Material.foreground: Theme.primary
                        onClicked: AddressImportScreen.cancelFileReading()
                    }
                }
                ItemDelegate {
                    objectName: "liPrefixMissing"
                    visible: AddressImportScreen.liPrefixMissingVisible
                    Layout.fillWidth: true
                    Layout.preferredHeight: 72
                    Accessible.name: AddressImportScreen.liPrefixMissingText
                    onClicked: AddressImportScreen.liPrefixMissingClick()
                    contentItem: RowLayout {
                        spacing: 12
                        Text {
                            text: AddressImportScreen.prefixOk ? "check_circle" : "error"
                            font.family: Theme.iconFamily
                            font.pixelSize: 24
                            color: prefixText.color
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                id: prefixText
                                Layout.fillWidth: true
                                text: AddressImportScreen.liPrefixMissingText
                                wrapMode: Text.WordWrap
                                color: AddressImportScreen.prefixOk ? Theme.primary : "#dc143c"
                                font.pixelSize: Theme.pt(13)
                            }
                            Text {
                                Layout.fillWidth: true
                                visible: text !== ""
                                text: AddressImportScreen.liPrefixMissingDetail
                                color: Theme.textMedium
                                font.pixelSize: Theme.pt(11)
                            }
                        }
                        Text {
                            text: "chevron_right"
                            font.family: Theme.iconFamily
                            font.pixelSize: 24
                            color: Theme.textMedium
                        }
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: Theme.divider
                    }
                }
                Label {
                    Layout.fillWidth: true
                    Layout.margins: Theme.margin
                    text: qsTr("LANG_IMPORT_FILE_HINT")
                    wrapMode: Text.WordWrap
                    color: Theme.textMedium
                    font.pixelSize: Theme.pt(12)
                }
                Item { Layout.fillHeight: true }
                BottomBar {
                    objectName: "ToolBar1"
                    visible: AddressImportScreen.toolBar1Visible
                    buttonName: "SpeedButton2"
                    text: qsTr("LANG_IMPORT_LIST_ADDRESSES")
                    onClicked: AddressImportScreen.SpeedButton2Click()
                }
            }

            // The review.
            ColumnLayout {
                objectName: "tabReviewList"
                spacing: 0
                Rectangle {
                    objectName: "ToolBar3"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 48
                    color: Theme.background
                    CheckBox {
                        objectName: "CheckBox1"
                        anchors.left: parent.left
                        anchors.leftMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        text: AddressImportScreen.checkBox1Text
                        checked: AddressImportScreen.checkBox1Checked
                        onToggled: AddressImportScreen.CheckBox1Change(checked)
                    }
                }
                ListView {
                    objectName: "lvAdrList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    reuseItems: true
                    model: AddressImportScreen.lvAdrList
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    Accessible.name: AddressImportScreen.labelCaption
                    delegate: RowDelegate {
                        kind: "check"
                        defaultHeight: 50
                        onClicked: AddressImportScreen.lvAdrListButtonChange(index, !rowChecked)
                        onToggled: (row, on) => AddressImportScreen.lvAdrListButtonChange(row, on)
                    }
                }
                BottomBar {
                    objectName: "tbSettingsCommand"
                    buttonName: "SpeedButton1"
                    text: qsTr("LANG_IMPORT_SELECT_SITE")
                    onClicked: AddressImportScreen.SpeedButton1Click()
                }
            }

            // The target site and the result.
            ColumnLayout {
                objectName: "tabSiteImport"
                spacing: 0
                ListView {
                    objectName: "lboxSiteImport"
                    Layout.fillWidth: true
                    Layout.preferredHeight: contentHeight
                    interactive: false
                    model: AddressImportScreen.lboxSiteImport
                    delegate: RowDelegate {
                        kind: "info"
                        reservePicture: false
                        defaultHeight: 50
                        onClicked: AddressImportScreen.lboxSiteImportItemClick(index)
                    }
                }
                Rectangle {
                    objectName: "liResults"
                    visible: AddressImportScreen.liResultsText !== ""
                    Layout.fillWidth: true
                    Layout.preferredHeight: 56
                    Layout.topMargin: 16
                    Layout.leftMargin: Theme.margin
                    Layout.rightMargin: Theme.margin
                    radius: 2
                    color: Theme.primary
                    Label {
                        anchors.centerIn: parent
                        text: AddressImportScreen.liResultsText
                        color: "white"
                        font.pixelSize: Theme.pt(14)
                        Accessible.name: text
                    }
                }
                Item { Layout.fillHeight: true }
                BottomBar {
                    objectName: "ToolBar2"
                    visible: AddressImportScreen.toolBar2Visible
                    buttonName: "SpeedButton3"
                    text: AddressImportScreen.speedButton3Text
                    onClicked: AddressImportScreen.SpeedButton3Click()
                }
            }
        }
    }
}
