import QtQuick
import QtQuick.Controls

// A tool bar button showing one icon of the icon font; its accessible name says what it does.
ToolButton {
    id: control
    property string glyph: ""
    property string label: ""
    property color iconColour: "white"
    property bool selected: false

    implicitWidth: 48
    implicitHeight: 48
    Accessible.name: label
    ToolTip.visible: hovered && label !== ""
    ToolTip.text: label
    ToolTip.delay: 600
    contentItem: Text {
        text: control.glyph
        font.family: Theme.iconFamily
        font.pixelSize: 24
        color: control.iconColour
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: 20
        anchors.centerIn: parent
        width: 40
        height: 40
        color: control.selected ? Qt.rgba(1, 1, 1, 0.28)
                                : control.down ? Qt.rgba(1, 1, 1, 0.2)
                                               : control.hovered ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
    }
}
