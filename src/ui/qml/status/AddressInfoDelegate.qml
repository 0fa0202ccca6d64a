pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvane

// A row of an address's information page: its picture (or the room of one), the label, and
// the value at the trailing edge, at most 60 % of the row wide, red while the status asks for
// a look; the name row ends in a chevron, as a click on it renames the address. The row over
// the information is blank.
ItemDelegate {
    id: row
    required property int index
    required property int kind
    required property bool isHeader
    required property string label
    required property string value
    required property int valueState
    required property string picture

    readonly property int w: ListView.view ? ListView.view.width : width

    width: ListView.view ? ListView.view.width : implicitWidth
    height: isHeader ? 40 : 60
    enabled: !isHeader
    hoverEnabled: !isHeader
    padding: 0
    verticalPadding: 0
    // Not drawn (the content below draws the row); screen readers and tests read it.
    text: label
    Accessible.name: value !== "" ? label + ", " + value : label
    Accessible.role: isHeader ? Accessible.StaticText : Accessible.ListItem

    background: RowBackground {
        header: row.isHeader
        hovered: row.hovered
    }

    contentItem: Item {
        RowHeader {
            visible: row.isHeader
            text: row.label
        }

        RowLayout {
            visible: !row.isHeader
            anchors.fill: parent
            anchors.leftMargin: Theme.margin
            anchors.rightMargin: Theme.margin
            spacing: 12
            Picture {
                id: pic
                visible: row.picture !== ""
                name: row.picture
                Layout.preferredHeight: 24
            }
            // Rows without a picture keep its room, so the labels stay aligned.
            Item {
                visible: !pic.visible
                Layout.preferredWidth: 24
            }
            Text {
                Layout.fillWidth: true
                visible: text !== ""
                text: row.label
                elide: Text.ElideRight
                color: Theme.infoLabel
                font.pixelSize: Theme.pt(13)
            }
            Text {
                visible: text !== ""
                Layout.maximumWidth: row.w * 0.6
                text: row.value
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignRight
                color: row.valueState === AddressInfoModel.Alert ? Theme.statusAlert : Theme.infoValue
                font.pixelSize: Theme.pt(13)
                ToolTip.visible: valueHover.hovered && truncated
                ToolTip.text: row.value
                HoverHandler { id: valueHover }
            }
            Text {
                visible: row.kind === AddressInfoModel.Name
                text: "chevron_right"
                font.family: Theme.iconFamily
                font.pixelSize: 24
                color: Theme.textMedium
            }
        }
    }
}
