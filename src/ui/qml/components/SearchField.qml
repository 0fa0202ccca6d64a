import QtQuick
import QtQuick.Controls

// The search box above a list: edits the list model's search text.
Rectangle {
    id: root
    required property var model
    property string prompt: ""

    visible: model.searchVisible
    height: visible ? 52 : 0
    color: Theme.background

    TextField {
        id: field
        anchors.fill: parent
        anchors.leftMargin: Theme.margin
        anchors.rightMargin: Theme.margin
        anchors.topMargin: 2
        placeholderText: root.prompt
        text: root.model.searchText
        onTextEdited: root.model.searchText = text
        leftPadding: 36
        Accessible.name: root.prompt
        Text {
            text: "search"
            font.family: Theme.iconFamily
            font.pixelSize: 22
            color: Theme.textMedium
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    onVisibleChanged: if (visible) field.forceActiveFocus()
}
