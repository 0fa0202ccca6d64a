import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A row of a label with its value at the trailing edge and, on a row that opens something, a
// chevron; or, as a header, the title of the rows below it.
ItemDelegate {
    id: row
    property string label: ""
    property string value: ""
    property bool header: false
    property bool opens: false
    property color labelColour: Theme.textHigh
    property color valueColour: Theme.textMedium
    property int headerPixels: Theme.pt(12)

    readonly property int w: ListView.view ? ListView.view.width : width

    width: ListView.view ? ListView.view.width : implicitWidth
    enabled: !header
    hoverEnabled: !header
    padding: 0
    verticalPadding: 0
    // Not drawn (the content below draws the row); screen readers and tests read it.
    text: label
    Accessible.name: value !== "" ? label + ", " + value : label
    Accessible.role: header ? Accessible.StaticText : Accessible.ListItem

    background: Rectangle {
        color: row.header ? Theme.background : (row.hovered ? Qt.rgba(0, 0, 0, 0.04) : Theme.surface)
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.divider
            visible: !row.header
        }
    }

    contentItem: Item {
        Text {
            visible: row.header
            anchors.left: parent.left
            anchors.leftMargin: Theme.margin
            anchors.right: parent.right
            anchors.rightMargin: Theme.margin
            anchors.verticalCenter: parent.verticalCenter
            text: row.label
            elide: Text.ElideRight
            color: Theme.primary
            font.pixelSize: row.headerPixels
            font.weight: Font.Medium
        }
        RowLayout {
            visible: !row.header
            anchors.fill: parent
            anchors.leftMargin: Theme.margin
            anchors.rightMargin: Theme.margin
            spacing: 12
            Text {
                Layout.fillWidth: true
                visible: text !== ""
                text: row.label
                elide: Text.ElideRight
                color: row.labelColour
                font.pixelSize: Theme.pt(13)
            }
            Text {
                visible: text !== ""
                Layout.maximumWidth: row.w * 0.6
                text: row.value
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignRight
                color: row.valueColour
                font.pixelSize: Theme.pt(13)
                ToolTip.visible: valueHover.hovered && truncated
                ToolTip.text: row.value
                HoverHandler { id: valueHover }
            }
            Text {
                visible: row.opens
                text: "chevron_right"
                font.family: Theme.iconFamily
                font.pixelSize: 24
                color: Theme.textMedium
            }
        }
    }
}
