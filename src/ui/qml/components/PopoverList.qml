import QtQuick
import QtQuick.Controls

// A popover holding one list of the screen, drawn by the delegate it is given: flat, as every
// renderer draws it, as high as its rows up to the room it has.
Popup {
    id: popover
    property alias model: list.model
    property alias delegate: list.delegate
    property string listName: ""
    property real maxHeight: 400

    padding: 0
    modal: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    height: Math.min(list.contentHeight + 2, maxHeight)
    background: Rectangle {
        color: Theme.surface
        border.color: Qt.rgba(0, 0, 0, 0.22)
        radius: 4
    }
    contentItem: ListView {
        id: list
        objectName: popover.listName
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Accessible.name: popover.listName
    }
}
