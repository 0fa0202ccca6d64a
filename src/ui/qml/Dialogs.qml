import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Dialogs
import QtQuick.Window
import Orvane

// The dialogs the screens ask for, one at a time, each in a small window of its own that keeps
// the screens from input until it is answered: a message, an input query, a Yes/No question or
// the file chooser. Enter confirms, Esc cancels, closing the window cancels.
Item {
    id: dialogs

    ApplicationWindow {
        id: box
        objectName: "dialogBox"
        readonly property int kind: DialogsController.kind
        readonly property bool asking: kind === DialogsController.Input
        readonly property bool question: kind === DialogsController.Confirm

        visible: kind === DialogsController.Message || asking || question
        flags: Qt.Dialog
        modality: Qt.ApplicationModal
        title: DialogsController.caption !== "" ? DialogsController.caption
                                                 : Qt.application.displayName
        width: 420
        height: content.implicitHeight + 2 * 24
        minimumWidth: 320
        minimumHeight: height
        maximumHeight: height
        x: Math.round((Screen.width - width) / 2)
        y: Math.round((Screen.height - height) / 2)
        color: Theme.surface
        font.family: Theme.fontFamily
        Material.theme: Material.Light
        Material.primary: Theme.primary
        Material.accent: Theme.accent

        onClosing: (close) => {
            close.accepted = false
            DialogsController.reject()
        }

        // A new dialog takes the keyboard: the first field, else the confirming button.
        function takeFocus() {
            if (!visible)
                return
            requestActivate()
            const first = fieldRepeater.count > 0 ? fieldRepeater.itemAt(0) : null
            if (first)
                first.field.forceActiveFocus()
            else
                okButton.forceActiveFocus()
        }
        Connections {
            target: DialogsController
            function onCurrentChanged() { Qt.callLater(box.takeFocus) }
        }
        onVisibleChanged: Qt.callLater(box.takeFocus)

        ColumnLayout {
            id: content
            anchors.fill: parent
            anchors.margins: 24
            spacing: 16

            Label {
                objectName: "dialogCaption"
                visible: box.asking && text !== ""
                Layout.fillWidth: true
                text: DialogsController.caption
                color: Theme.textHigh
                font.pixelSize: 20
                font.weight: Font.Medium
                wrapMode: Text.WordWrap
            }
            Label {
                objectName: "dialogText"
                visible: text !== ""
                Layout.fillWidth: true
                text: DialogsController.text
                color: Theme.textHigh
                font.pixelSize: 16
                wrapMode: Text.WordWrap
                Accessible.name: text
            }
            Repeater {
                id: fieldRepeater
                model: box.asking ? DialogsController.fields : []
                delegate: ColumnLayout {
                    required property int index
                    required property var modelData
                    property alias field: input
                    Layout.fillWidth: true
                    spacing: 0
                    Label {
                        text: modelData.prompt
                        visible: text !== ""
                        color: Theme.primary
                        font.pixelSize: 12
                    }
                    TextField {
                        id: input
                        objectName: "dialogField" + index
                        Layout.fillWidth: true
                        text: modelData.value
                        echoMode: modelData.password ? TextInput.Password : TextInput.Normal
                        selectByMouse: true
                        font.pixelSize: 16
                        Accessible.name: modelData.prompt
                        onTextEdited: DialogsController.setFieldValue(index, text)
                    }
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                Button {
                    objectName: "dialogReject"
                    visible: box.asking || box.question
                    flat: true
                    text: box.question ? DialogsController.noText : DialogsController.cancelText
                    Material.foreground: Theme.primary
                    Accessible.name: text
                    onClicked: DialogsController.reject()
                }
                Button {
                    id: okButton
                    objectName: "dialogAccept"
                    flat: true
                    text: box.question ? DialogsController.yesText : DialogsController.okText
                    Material.foreground: Theme.primary
                    font.weight: Font.Medium
                    Accessible.name: text
                    onClicked: DialogsController.accept()
                }
            }
        }

        Shortcut {
            sequences: ["Return", "Enter"]
            enabled: box.visible
            onActivated: DialogsController.accept()
        }
        Shortcut {
            sequences: ["Escape"]
            enabled: box.visible
            onActivated: DialogsController.reject()
        }
    }

    // The file chooser lives in a window of its own that shows while it is open.
    ApplicationWindow {
        id: fileHost
        objectName: "fileChooserWindow"
        readonly property bool choosing: DialogsController.kind === DialogsController.File
        visible: choosing
        flags: Qt.Dialog
        modality: Qt.ApplicationModal
        title: DialogsController.caption !== "" ? DialogsController.caption
                                                 : Qt.application.displayName
        width: 720
        height: 520
        x: Math.round((Screen.width - width) / 2)
        y: Math.round((Screen.height - height) / 2)
        color: Theme.surface
        font.family: Theme.fontFamily
        Material.theme: Material.Light
        Material.primary: Theme.primary
        Material.accent: Theme.accent

        onChoosingChanged: if (choosing) chooser.open()
        onClosing: (close) => {
            close.accepted = false
            DialogsController.reject()
        }

        FileDialog {
            id: chooser
            title: fileHost.title
            fileMode: FileDialog.OpenFile
            nameFilters: DialogsController.nameFilters
            onAccepted: DialogsController.acceptFile(selectedFile)
            onRejected: DialogsController.reject()
        }
    }
}
