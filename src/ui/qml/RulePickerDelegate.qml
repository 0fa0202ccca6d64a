import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvane

// One row of a rule page's picker: an address's name with its state at the trailing edge (in
// the alarm colour unless normal), the row for every address with "*" there, or a trigger.
SwipeDelegate {
    id: row
    required property int index
    required property string pickId
    required property string rowText
    required property string statusText
    required property bool statusIsAlarm
    required property bool everyAddress

    readonly property int w: ListView.view ? ListView.view.width : width

    width: ListView.view ? ListView.view.width : implicitWidth
    height: 48
    hoverEnabled: true
    padding: 0
    verticalPadding: 0
    // Not drawn (the content below draws the row); screen readers and tests read it.
    text: rowText
    Accessible.name: statusText !== "" ? text + ", " + statusText : text
    Accessible.role: Accessible.ListItem
    swipe.enabled: false
    ListView.onPooled: swipe.close()

    background: Rectangle {
        color: row.hovered ? Qt.rgba(0, 0, 0, 0.04) : Theme.surface
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.divider
        }
    }

    contentItem: Item {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Theme.margin
            anchors.rightMargin: Theme.margin
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: row.rowText
                    elide: Text.ElideRight
                    color: Theme.textHigh
                    font.pixelSize: Theme.pt(13)
                }
            }
            Text {
                visible: text !== ""
                Layout.maximumWidth: row.w * 0.45
                text: row.statusText !== "" ? row.statusText : (row.everyAddress ? row.pickId : "")
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignRight
                color: row.statusIsAlarm ? Theme.alarm : Theme.textMedium
                font.pixelSize: Theme.pt(11)
                ToolTip.visible: statusHover.hovered && truncated
                ToolTip.text: row.statusText
                HoverHandler { id: statusHover }
            }
        }
    }
}
