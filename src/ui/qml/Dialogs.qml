// Bound: the fields' delegate uses the ids around it.
// (Qt 6.4 makes no ListView header in a bound file: StatusPage.qml stays unbound.)
pragma ComponentBehavior: Bound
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
                                                 : Application.displayName
        // Narrower than the window it belongs to, so that it reads as a box over that window.
        // (The owner is any QWindow: a property typed Window would refuse one that is not a
        // QML Window, and QWindow has no QML name, so the bindings read the controller's.)
        width: Math.max(280, Math.min(420, DialogsController.ownerWindow ? DialogsController.ownerWindow.width - 48 : 420))
        // No size limits bound to the height: a window manager enforces the limits it was
        // given first, so a dialog growing from a message to an input query stayed at the
        // message's height with its buttons cut off.
        height: content.height + 2 * 24
        // Centred over the window it belongs to, else on the screen.
        x: Math.round(DialogsController.ownerWindow ? DialogsController.ownerWindow.x + (DialogsController.ownerWindow.width - width) / 2
                                                    : (Screen.width - width) / 2)
        y: Math.round(DialogsController.ownerWindow ? DialogsController.ownerWindow.y + (DialogsController.ownerWindow.height - height) / 2
                                                    : (Screen.height - height) / 2)
        color: Theme.surface
        font.family: Theme.fontFamily
        Material.theme: Material.Light
        Material.primary: Theme.primary
        Material.accent: Theme.accent

        onClosing: (close) => {
            close.accepted = false
            DialogsController.reject()
        }

        // The first field of an input query, which its delegate sets.
        property Item firstField: null
        // A new dialog takes the keyboard: the first field, else the confirming button.
        function takeFocus() {
            if (!visible)
                return
            requestActivate()
            const first = fieldRepeater.count > 0 ? box.firstField : null
            if (first)
                first.forceActiveFocus()
            else
                okButton.forceActiveFocus()
        }
        Connections {
            target: DialogsController
            // Qt 6.4's lint takes Qt.callLater for a property of unknown type, hence its directives.
            function onCurrentChanged() { Qt.callLater(box.takeFocus) } // qmllint disable type
        }
        onVisibleChanged: Qt.callLater(box.takeFocus) // qmllint disable type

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
                    id: fieldRow
                    required property int index
                    required property var modelData
                    width: content.width
                    spacing: 0
                    Component.onCompleted: if (fieldRow.index === 0) box.firstField = input
                    Label {
                        text: fieldRow.modelData.prompt
                        visible: text !== ""
                        color: Theme.primary
                        font.pixelSize: 12
                    }
                    TextField {
                        id: input
                        objectName: "dialogField" + fieldRow.index
                        width: parent.width
                        text: fieldRow.modelData.value
                        echoMode: fieldRow.modelData.password ? TextInput.Password : TextInput.Normal
                        selectByMouse: true
                        font.pixelSize: 16
                        Accessible.name: fieldRow.modelData.prompt
                        onTextEdited: DialogsController.setFieldValue(fieldRow.index, text)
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
                                                 : Application.displayName
        width: 720
        height: 520
        x: Math.round(DialogsController.ownerWindow ? DialogsController.ownerWindow.x + (DialogsController.ownerWindow.width - width) / 2
                                                    : (Screen.width - width) / 2)
        y: Math.round(DialogsController.ownerWindow ? DialogsController.ownerWindow.y + (DialogsController.ownerWindow.height - height) / 2
                                                    : (Screen.height - height) / 2)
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
