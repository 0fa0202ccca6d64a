pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// An address of the import's review with its check box at the trailing edge: the name with the
// address beside it, or, when more lines of the file share the address, the name over the note
// with the address below the check box. A header row titles a kind of address.
ItemDelegate {
    id: row
    required property bool isHeader
    required property string name
    required property string addressId
    required property string importNote
    // The button's own checked state carries the row's check box.
    required checked
    signal checkToggled(string addressId, bool on)

    readonly property int w: ListView.view ? ListView.view.width : width

    width: ListView.view ? ListView.view.width : implicitWidth
    height: 50
    enabled: !isHeader
    hoverEnabled: !isHeader
    padding: 0
    verticalPadding: 0
    text: name
    Accessible.name: addressId !== "" ? name + ", " + addressId : name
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
            text: row.name
            elide: Text.ElideRight
            color: Theme.primary
            font.pixelSize: Theme.pt(12)
            font.weight: Font.Medium
        }
        Item {
            visible: !row.isHeader
            anchors.fill: parent
            anchors.leftMargin: Theme.margin
            anchors.rightMargin: 4
            readonly property bool twoLines: row.importNote !== ""
            CheckBox {
                id: rowCheck
                objectName: "addressCheck"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                checked: row.checked
                onToggled: row.checkToggled(row.addressId, checked)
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
                text: row.importNote
                elide: Text.ElideRight
                color: Theme.textMedium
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
