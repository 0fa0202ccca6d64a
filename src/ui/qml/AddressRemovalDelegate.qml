pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Orvane

// A row of the removal screen's address list: a group's title, or an address with its check
// box at the trailing edge, its name over its status (red while it asks for a look) and its
// address id under the box. The status and the id take at most half the list less 50 pixels.
ItemDelegate {
    id: row
    required property int index
    required property int kind
    required property bool isHeader
    required property string addressId
    required property string name
    required property string statusText
    required property int statusState
    required property var model

    // The row or its check box was clicked.
    signal toggleRequested(string addressId)

    readonly property int w: ListView.view ? ListView.view.width : width

    width: ListView.view ? ListView.view.width : implicitWidth
    height: isHeader ? 40 : 50
    enabled: !isHeader
    hoverEnabled: !isHeader
    padding: 0
    verticalPadding: 0
    // Not drawn (the content below draws the row); screen readers and tests read it.
    text: name
    Accessible.name: name
    Accessible.role: isHeader ? Accessible.StaticText : Accessible.ListItem
    onClicked: toggleRequested(addressId)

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
            anchors.rightMargin: 4
            readonly property bool twoLines: row.statusText !== ""
            CheckBox {
                id: rowCheck
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                checked: row.model.checked
                onToggled: row.toggleRequested(row.addressId)
                Accessible.name: checkName.text
            }
            Text {
                id: checkName
                anchors.left: parent.left
                anchors.right: parent.twoLines ? rowCheck.left : checkAddress.left
                anchors.rightMargin: 8
                anchors.bottom: parent.twoLines ? parent.verticalCenter : undefined
                anchors.verticalCenter: parent.twoLines ? undefined : parent.verticalCenter
                text: row.name
                elide: Text.ElideRight
                color: Theme.textHigh
                font.pixelSize: Theme.pt(parent.twoLines ? 14 : 13)
            }
            Text {
                visible: parent.twoLines
                anchors.left: parent.left
                anchors.top: parent.verticalCenter
                anchors.topMargin: 2
                width: row.w / 2 - 50
                text: row.statusText
                elide: Text.ElideRight
                color: row.statusState === AddressListModel.Alert ? Theme.statusAlert : Theme.secondaryText
                font.pixelSize: Theme.pt(12)
            }
            Text {
                id: checkAddress
                anchors.right: rowCheck.left
                anchors.rightMargin: 4
                anchors.top: parent.twoLines ? parent.verticalCenter : undefined
                anchors.topMargin: 2
                anchors.verticalCenter: parent.twoLines ? undefined : parent.verticalCenter
                width: Math.min(implicitWidth, row.w / 2 - 50)
                horizontalAlignment: Text.AlignRight
                text: row.addressId
                elide: Text.ElideLeft
                color: Theme.textMedium
                font.pixelSize: Theme.pt(12)
            }
        }
    }
}
