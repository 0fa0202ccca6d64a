pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Orvane

// A row of the event log: a day's header, or an event with its text over its place, the user
// at the trailing edge of the first line and the time at that of the second, both in grey. A
// text on the left ends before the one on its right begins.
ItemDelegate {
    id: row
    required property int index
    required property int kind
    required property bool isHeader
    required property string eventText
    required property string placeText
    required property string timeText
    required property string userText
    required property string addressId

    readonly property int w: ListView.view ? ListView.view.width : width

    width: ListView.view ? ListView.view.width : implicitWidth
    height: 50
    enabled: !isHeader
    hoverEnabled: !isHeader
    padding: 0
    verticalPadding: 0
    // Not drawn (the content below draws the row); screen readers and tests read it.
    text: eventText
    Accessible.name: isHeader ? eventText : eventText + ", " + placeText
    Accessible.role: isHeader ? Accessible.StaticText : Accessible.ListItem

    background: RowBackground {
        header: row.isHeader
        hovered: row.hovered
    }

    contentItem: Item {
        RowHeader {
            visible: row.isHeader
            text: row.eventText
        }

        Item {
            visible: !row.isHeader
            anchors.fill: parent
            anchors.leftMargin: Theme.margin
            anchors.rightMargin: Theme.margin
            readonly property int gap: 8
            Text {
                id: eventLine
                anchors.bottom: parent.verticalCenter
                anchors.bottomMargin: -1
                width: Math.max(0, Math.min(row.w - 150 - 2 * Theme.margin + 50, parent.width - (user.text !== "" ? user.width + parent.gap : 0)))
                text: row.eventText
                elide: Text.ElideRight
                color: Theme.textHigh
                font.pixelSize: Theme.pt(14)
            }
            Text {
                id: user
                anchors.right: parent.right
                anchors.baseline: eventLine.baseline
                width: Math.min(implicitWidth, row.w / 2 - 50)
                horizontalAlignment: Text.AlignRight
                text: row.userText
                elide: Text.ElideRight
                color: Theme.secondaryText
                font.pixelSize: Theme.pt(12)
            }
            Text {
                id: place
                anchors.top: parent.verticalCenter
                anchors.topMargin: 2
                width: Math.max(0, Math.min(row.w - 150, parent.width - (time.text !== "" ? time.width + parent.gap : 0)))
                text: row.placeText
                elide: Text.ElideRight
                color: Theme.secondaryText
                font.pixelSize: Theme.pt(12)
            }
            Text {
                id: time
                anchors.right: parent.right
                anchors.baseline: place.baseline
                width: Math.min(implicitWidth, row.w / 2 - 50)
                horizontalAlignment: Text.AlignRight
                text: row.timeText
                elide: Text.ElideRight
                color: Theme.secondaryText
                font.pixelSize: Theme.pt(12)
            }
        }
    }
}
