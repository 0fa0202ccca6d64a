import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvane

// One user of the users list: the name in the primary colour, the e-mail address with the SMS
// number at the right, then the number of sites.
SwipeDelegate {
    id: row
    required property string name
    required property string email
    required property string sms
    required property string sitesText

    readonly property int w: ListView.view ? ListView.view.width : width

    width: ListView.view ? ListView.view.width : implicitWidth
    height: 80
    hoverEnabled: true
    swipe.enabled: false
    padding: 0
    verticalPadding: 0
    // Not drawn (the content below draws the row); screen readers and tests read it.
    text: name
    Accessible.name: name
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
            anchors.right: parent.right
            anchors.leftMargin: Theme.margin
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
                visible: row.email !== "" || row.sms !== ""
                spacing: 8
                Text {
                    Layout.fillWidth: true
                    text: row.email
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
                    text: row.sms
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignRight
                    color: Theme.textMedium
                    font.pixelSize: Theme.pt(12)
                }
            }
            Text {
                Layout.fillWidth: true
                visible: text !== ""
                text: row.sitesText
                elide: Text.ElideRight
                color: Theme.textDisabled
                font.pixelSize: Theme.pt(11)
                lineHeightMode: Text.FixedHeight
                lineHeight: font.pixelSize + 4
            }
        }
    }
}
