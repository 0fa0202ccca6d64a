// Bound: the swipe's delete label uses the row's id.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvane

// One rule of the alarm settings list: the address it watches over its triggers, or the grey
// row that makes a new rule. A swipe to the left past the whole row asks for its deletion.
SwipeDelegate {
    id: row
    required property int index
    required property string actionId
    required property string addressText
    required property string triggersText
    required property bool isAddRow
    signal deleteRequested()

    width: ListView.view ? ListView.view.width : implicitWidth
    height: 56
    hoverEnabled: true
    padding: 0
    verticalPadding: 0
    // Not drawn (the content below draws the row); screen readers and tests read it.
    text: addressText
    Accessible.name: triggersText !== "" ? addressText + ", " + triggersText : addressText
    Accessible.role: Accessible.ListItem

    swipe.onCompleted: row.deleteRequested()
    swipe.right: Rectangle {
        width: row.width
        height: row.height
        anchors.right: parent.right
        color: Theme.alarm
        Row {
            anchors.right: parent.right
            anchors.rightMargin: Theme.margin
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Text {
                text: qsTr("LANG_DELETE")
                color: "white"
                font.pixelSize: Theme.pt(12)
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: "delete"
                font.family: Theme.iconFamily
                font.pixelSize: 24
                color: "white"
            }
        }
    }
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
                    text: row.addressText
                    elide: Text.ElideRight
                    color: row.isAddRow ? Theme.addRowText : Theme.textHigh
                    font.pixelSize: Theme.pt(13)
                }
                Text {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: row.triggersText
                    elide: Text.ElideRight
                    color: Theme.textMedium
                    font.pixelSize: Theme.pt(10)
                }
            }
        }
    }
}
