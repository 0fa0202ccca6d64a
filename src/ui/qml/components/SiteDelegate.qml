pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A site of the sites list: its name, its description with its location at the trailing edge,
// and its number of addresses.
ItemDelegate {
    id: row
    required property int siteId
    required property string name
    required property string description
    required property string location
    required property string addressCountText

    readonly property int w: ListView.view ? ListView.view.width : width

    width: ListView.view ? ListView.view.width : implicitWidth
    height: 80
    padding: 0
    verticalPadding: 0
    text: name
    Accessible.name: location !== "" ? name + ", " + location : name
    Accessible.role: Accessible.ListItem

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
        ColumnLayout {
            anchors.left: parent.left
            anchors.leftMargin: Theme.margin
            anchors.right: parent.right
            anchors.rightMargin: Theme.margin
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            // Lines as high as their letters, so three fit the row.
            Text {
                Layout.fillWidth: true
                text: row.name
                elide: Text.ElideRight
                color: Theme.primary
                font.pixelSize: Theme.pt(18)
                lineHeightMode: Text.FixedHeight
                lineHeight: font.pixelSize + 4
            }
            RowLayout {
                Layout.fillWidth: true
                visible: row.description !== "" || row.location !== ""
                spacing: 8
                Text {
                    Layout.fillWidth: true
                    text: row.description
                    elide: Text.ElideRight
                    color: Theme.textMedium
                    font.pixelSize: Theme.pt(12)
                    lineHeightMode: Text.FixedHeight
                    lineHeight: font.pixelSize + 4
                }
                Text {
                    Layout.maximumWidth: row.w / 2
                    lineHeightMode: Text.FixedHeight
                    lineHeight: font.pixelSize + 4
                    text: row.location
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignRight
                    color: Theme.textMedium
                    font.pixelSize: Theme.pt(12)
                }
            }
            Text {
                Layout.fillWidth: true
                visible: text !== ""
                text: row.addressCountText
                elide: Text.ElideRight
                color: Theme.textDisabled
                font.pixelSize: Theme.pt(11)
                lineHeightMode: Text.FixedHeight
                lineHeight: font.pixelSize + 4
            }
        }
    }
}
