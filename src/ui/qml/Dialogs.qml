import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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
        transientParent: DialogsController.ownerWindow
        title: DialogsController.caption !== "" ? DialogsController.caption
                                                 : Qt.application.displayName
        readonly property Window owner: DialogsController.ownerWindow
        // Narrower than the window it belongs to, so that it reads as a box over that window.
        width: Math.max(280, Math.min(420, owner ? owner.width - 48 : 420))
        // No size limits bound to the height: a window manager enforces the limits it was
        // given first, so a dialog growing from a message to an input query stayed at the
        // message's height with its buttons cut off.
        height: content.height + 2 * 24
        // Centred over the window it belongs to, else on the screen.
        x: Math.round(owner ? owner.x + (owner.width - width) / 2 : (Screen.width - width) / 2)
        y: Math.round(owner ? owner.y + (owner.height - height) / 2 : (Screen.height - height) / 2)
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

        // Positioners, not layouts: a layout with a repeater of fields crashed when the
        // display resized the window while the fields were being replaced.
        Column {
            id: content
            x: 24
            y: 24
            width: box.width - 2 * 24
            spacing: 16

            Label {
                objectName: "dialogCaption"
                visible: box.asking && text !== ""
                width: parent.width
                text: DialogsController.caption
                color: Theme.textHigh
                font.pixelSize: 20
                font.weight: Font.Medium
                wrapMode: Text.WordWrap
            }
            Label {
                objectName: "dialogText"
                visible: text !== ""
                width: parent.width
                text: DialogsController.text
                color: Theme.textHigh
                font.pixelSize: 16
                wrapMode: Text.WordWrap
                Accessible.name: text
            }
            Repeater {
                id: fieldRepeater
                model: box.asking ? DialogsController.fields : []
                delegate: Column {
                    required property int index
                    required property var modelData
                    property alias field: input
                    width: content.width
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
                        width: parent.width
                        text: modelData.value
                        echoMode: modelData.password ? TextInput.Password : TextInput.Normal
                        selectByMouse: true
                        font.pixelSize: 16
                        Accessible.name: modelData.prompt
                        onTextEdited: DialogsController.setFieldValue(index, text)
                    }
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                Button {
                    objectName: "dialogReject"
                    visible: box.asking || box.question
                    flat: true
                    text: box.question ? qsTr("LANG_DIALOG_NO") : qsTr("LANG_DIALOG_CANCEL")
                    Material.foreground: Theme.primary
                    Accessible.name: text
                    onClicked: DialogsController.reject()
                }
                Button {
                    id: okButton
                    objectName: "dialogAccept"
                    flat: true
                    text: box.question ? qsTr("LANG_DIALOG_YES") : qsTr("LANG_DIALOG_OK")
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
        transientParent: DialogsController.ownerWindow
        title: DialogsController.caption !== "" ? DialogsController.caption
                                                 : Qt.application.displayName
        width: 720
        height: 520
        readonly property Window owner: DialogsController.ownerWindow
        x: Math.round(owner ? owner.x + (owner.width - width) / 2 : (Screen.width - width) / 2)
        y: Math.round(owner ? owner.y + (owner.height - height) / 2 : (Screen.height - height) / 2)
        color: Theme.surface
        font.family: Theme.fontFamily
        Material.theme: Material.Light
        Material.primary: Theme.primary
        Material.accent: Theme.accent

        onChoosingChanged: if (choosing) chooser.open()
        // Made for the first file chooser the screens ask for, this window shows it at once.
        Component.onCompleted: if (choosing) chooser.open()
        // The chooser takes the keyboard when it shows.
        onVisibleChanged: if (visible) requestActivate()
        onClosing: (close) => {
            close.accepted = false
            DialogsController.reject()
        }

        FileDialog {
            id: chooser
            objectName: "fileChooser"
            title: fileHost.title
            fileMode: FileDialog.OpenFile
            nameFilters: DialogsController.nameFilters
            onAccepted: DialogsController.acceptFile(selectedFile)
            onRejected: DialogsController.reject()
        }
    }
}
