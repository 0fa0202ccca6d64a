import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvane

// One row of the address page's popovers: a picture and the row's text, or the list's header.
ItemDelegate {
    id: row
    required property string key
    required property string label
    required property bool isHeader
    // The picture's image-list name; empty keeps the picture's room.
    property string picture: ""

    width: ListView.view ? ListView.view.width : implicitWidth
    height: isHeader ? 40 : 50
    enabled: !isHeader
    hoverEnabled: !isHeader
    padding: 0
    verticalPadding: 0
    // Not drawn (the content below draws the row); screen readers and tests read it.
    text: label
    Accessible.name: label
    Accessible.role: isHeader ? Accessible.StaticText : Accessible.ListItem

    background: Rectangle {
        color: row.isHeader ? Theme.background : (row.hovered ? Qt.rgba(0, 0, 0, 0.04) : Theme.surface)
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.divider
            visible: !row.isHeader
        }
    }

    contentItem: Item {
        Text {
            visible: row.isHeader
            anchors.left: parent.left
            anchors.leftMargin: Theme.margin
            anchors.right: parent.right
            anchors.rightMargin: Theme.margin
            anchors.verticalCenter: parent.verticalCenter
            text: row.label
            elide: Text.ElideRight
            color: Theme.primary
            font.pixelSize: Theme.pt(12)
            font.weight: Font.Medium
        }
        RowLayout {
            visible: !row.isHeader
            anchors.fill: parent
            anchors.leftMargin: Theme.margin
            anchors.rightMargin: Theme.margin
            spacing: 12
            Picture {
                visible: row.picture !== ""
                name: row.picture
                Layout.preferredHeight: 24
            }
            Item {
                visible: row.picture === ""
                Layout.preferredWidth: 24
            }
            Text {
                Layout.fillWidth: true
                visible: text !== ""
                text: row.label
                elide: Text.ElideRight
                color: Theme.textHigh
                font.pixelSize: Theme.pt(13)
            }
        }
    }
}
