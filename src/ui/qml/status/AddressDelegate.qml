pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Orvane

// A row of the status screen's address list: a group's title, or an address with its name
// over its status (red while it asks for a look), the day and time of its last change at the
// trailing edge and a chevron; in edit mode a check box before the name. A text on the left
// ends before the one on its right begins, and the status is at most half the list wide.
ItemDelegate {
    id: row
    required property int index
    required property int kind
    required property bool isHeader
    required property string addressId
    required property string name
    required property string statusText
    required property int statusState
    required property string timeText
    required property var model

    property bool editMode: false
    // The address's check box was checked or cleared.
    signal checkToggled(string addressId, bool on)

    readonly property int w: ListView.view ? ListView.view.width : width

    width: ListView.view ? ListView.view.width : implicitWidth
    height: 50
    enabled: !isHeader
    hoverEnabled: !isHeader
    padding: 0
    verticalPadding: 0
    // Not drawn (the content below draws the row); screen readers and tests read it.
    text: name
    Accessible.name: isHeader ? name : name + ", " + statusText
    Accessible.role: isHeader ? Accessible.StaticText : Accessible.ListItem

    background: RowBackground {
        header: row.isHeader
        hovered: row.hovered
    }

    contentItem: Item {
        RowHeader {
            visible: row.isHeader
            text: row.name
            color: row.kind === AddressListModel.Loading ? Theme.secondaryText : Theme.primary
        }

        Item {
            visible: !row.isHeader
            anchors.fill: parent
            anchors.leftMargin: Theme.margin
            anchors.rightMargin: Theme.margin
            CheckBox {
                id: check
                visible: row.editMode
                anchors.left: parent.left
                anchors.leftMargin: -8
                anchors.verticalCenter: parent.verticalCenter
                checked: row.model.checked
                onToggled: row.checkToggled(row.addressId, checked)
                Accessible.name: row.name
            }
            readonly property int leftEdge: check.visible ? 40 : 0
            // The room the chevron takes at the trailing edge.
            readonly property int trailing: 28
            readonly property int gap: 8
            Text {
                x: parent.leftEdge
                anchors.bottom: parent.verticalCenter
                anchors.bottomMargin: -1
                width: Math.max(0, Math.min(row.w - 50 - x - 2 * Theme.margin + 50, parent.width - x - parent.trailing))
                text: row.name
                elide: Text.ElideRight
                color: Theme.textHigh
                font.pixelSize: Theme.pt(14)
            }
            Text {
                id: status
                x: parent.leftEdge
                anchors.top: parent.verticalCenter
                anchors.topMargin: 2
                width: Math.max(0, Math.min(row.w / 2 - x, parent.width - x - parent.trailing - (time.text !== "" ? time.width + parent.gap : 0)))
                text: row.statusText
                elide: Text.ElideRight
                color: row.statusState === AddressListModel.Alert ? Theme.statusAlert : Theme.secondaryText
                font.pixelSize: Theme.pt(12)
            }
            Text {
                id: time
                anchors.right: parent.right
                anchors.rightMargin: parent.trailing
                anchors.baseline: status.baseline
                width: Math.min(implicitWidth, row.w / 2 - 50)
                horizontalAlignment: Text.AlignRight
                text: row.timeText
                elide: Text.ElideRight
                color: Theme.secondaryText
                font.pixelSize: Theme.pt(12)
            }
            Text {
                anchors.right: parent.right
                anchors.rightMargin: -8
                anchors.verticalCenter: parent.verticalCenter
                text: "chevron_right"
                font.family: Theme.iconFamily
                font.pixelSize: 24
                color: Theme.textMedium
            }
        }
    }
}
