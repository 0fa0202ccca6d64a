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
        onActivated: AddressImportScreen.handleKey(Qt.Key_F12)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleBar {
            objectName: "importBar"
            backObjectName: "goBack"
            backName: qsTr("LANG_BACK")
            titleObjectName: "importTitle"
            title: AddressImportScreen.pageTitle
            onBackClicked: AddressImportScreen.goBack()
        }

        SwipeView {
            objectName: "importPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            interactive: false
            clip: true
            currentIndex: AddressImportScreen.currentPage

            // The export file.
            ColumnLayout {
                objectName: "filePage"
                spacing: 0
                ItemDelegate {
                    id: chooseFile
                    objectName: "chooseFile"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 120
                    Accessible.name: qsTr("LANG_IMPORT_OPEN_FILE")
                    enabled: !AddressImportScreen.fileBeingRead
                    opacity: enabled ? 1 : 0.6
                    onClicked: AddressImportScreen.chooseFile()
                    background: Rectangle {
                        color: chooseFile.down ? Qt.darker(Theme.primary, 1.15)
                                               : chooseFile.hovered ? Qt.lighter(Theme.primary, 1.08) : Theme.primary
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
                    objectName: "prefixRow"
                    visible: AddressImportScreen.prefixRowVisible
                    Layout.fillWidth: true
                    Layout.preferredHeight: 72
                    Accessible.name: AddressImportScreen.prefixText
                    onClicked: AddressImportScreen.askForPrefix()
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
                                text: AddressImportScreen.prefixText
                                wrapMode: Text.WordWrap
                                color: AddressImportScreen.prefixOk ? Theme.primary : "#dc143c"
                                font.pixelSize: Theme.pt(13)
                            }
                            Text {
                                Layout.fillWidth: true
                                visible: text !== ""
                                text: AddressImportScreen.prefixDetail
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
                    objectName: "reviewBar"
                    visible: AddressImportScreen.reviewButtonVisible
                    buttonName: "showReview"
                    text: qsTr("LANG_IMPORT_LIST_ADDRESSES")
                    onClicked: AddressImportScreen.showReview()
                }
            }

            // The review.
            ColumnLayout {
                objectName: "reviewPage"
                spacing: 0
                Rectangle {
                    objectName: "checkAllBar"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 48
                    color: Theme.background
                    CheckBox {
                        objectName: "checkAll"
                        anchors.left: parent.left
                        anchors.leftMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        text: AddressImportScreen.checkedCountText
                        checked: AddressImportScreen.allChecked
                        onToggled: AddressImportScreen.checkAll(checked)
                    }
                }
                ListView {
                    objectName: "reviewList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    reuseItems: true
                    model: AddressImportScreen.reviewList
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    Accessible.name: AddressImportScreen.pageTitle
                    delegate: ImportAddressDelegate {
                        id: addressRow
                        onClicked: AddressImportScreen.setAddressChecked(addressRow.addressId, !addressRow.checked)
                        onCheckToggled: (addressId, on) => AddressImportScreen.setAddressChecked(addressId, on)
                    }
                }
                BottomBar {
                    objectName: "targetsBar"
                    buttonName: "showTargets"
                    text: qsTr("LANG_IMPORT_SELECT_SITE")
                    onClicked: AddressImportScreen.showTargets()
                }
            }

            // The target site and the result.
            ColumnLayout {
                objectName: "targetPage"
                spacing: 0
                ListView {
                    objectName: "targetList"
                    Layout.fillWidth: true
                    Layout.preferredHeight: contentHeight
                    interactive: false
                    model: AddressImportScreen.targetList
                    delegate: DetailDelegate {
                        id: targetRow
                        required property int target
                        required label
                        required property string siteName
                        required property bool chosen
                        required property bool choosable
                        height: 50
                        value: target === ImportTargetModel.NewSite ? siteName : ""
                        opens: choosable
                        labelColour: !choosable ? Theme.textHigh : chosen ? Theme.primary : Theme.notChosen
                        valueColour: labelColour
                        onClicked: AddressImportScreen.chooseTarget(targetRow.target)
                    }
                }
                Rectangle {
                    objectName: "importResult"
                    visible: AddressImportScreen.resultText !== ""
                    Layout.fillWidth: true
                    Layout.preferredHeight: 56
                    Layout.topMargin: 16
                    Layout.leftMargin: Theme.margin
                    Layout.rightMargin: Theme.margin
                    radius: 2
                    color: Theme.primary
                    Label {
                        anchors.centerIn: parent
                        text: AddressImportScreen.resultText
                        color: "white"
                        font.pixelSize: Theme.pt(14)
                        Accessible.name: text
                    }
                }
                Item { Layout.fillHeight: true }
                BottomBar {
                    objectName: "startBar"
                    visible: AddressImportScreen.startButtonVisible
                    buttonName: "startImport"
                    text: AddressImportScreen.startButtonText
                    onClicked: AddressImportScreen.pressStartButton()
                }
            }
        }
    }
}
