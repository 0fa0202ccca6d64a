import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A button of a bar along the bottom of a page: an icon of the icon font over its caption,
// filling its share of the bar.
ToolButton {
    id: control
    property string glyph: ""
    property string label: ""
    property color tint: Theme.primary

    Layout.fillWidth: true
    Layout.fillHeight: true
    Accessible.name: label
    ToolTip.visible: hovered && label !== ""
    ToolTip.text: label
    ToolTip.delay: 600
    contentItem: ColumnLayout {
        spacing: 0
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: control.glyph
            font.family: Theme.iconFamily
            font.pixelSize: 26
            color: control.enabled ? control.tint : Theme.divider
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: control.width - 8
            text: control.label
            elide: Text.ElideRight
            font.pixelSize: Theme.pt(10)
            color: Theme.textMedium
        }
    }
    background: Rectangle {
        color: control.down ? Qt.rgba(0, 0, 0, 0.08) : control.hovered ? Qt.rgba(0, 0, 0, 0.04) : "transparent"
    }
}
