import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvane

// One site of a user's page: the name, the location with the number of addresses at the right,
// then the description; a check box before them in removal mode.
SwipeDelegate {
    id: row
    required property int siteId
    required property string siteName
    required property string location
    required property string description
    required property string addressesText
    required property bool siteChecked
    property bool editMode: false
    // The site's id: a click, or the check box toggled to a new state.
    signal siteClicked(int siteId)
    signal siteToggled(int siteId, bool on)

    readonly property int w: ListView.view ? ListView.view.width : width

    width: ListView.view ? ListView.view.width : implicitWidth
    height: 80
    hoverEnabled: true
    swipe.enabled: false
    padding: 0
    verticalPadding: 0
    // Not drawn (the content below draws the row); screen readers and tests read it.
    text: siteName
    Accessible.name: location !== "" ? siteName + ", " + location : siteName
    Accessible.role: Accessible.ListItem
    onClicked: row.siteClicked(row.siteId)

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
        Item {
            anchors.fill: parent
            anchors.leftMargin: Theme.margin
            anchors.rightMargin: Theme.margin
            CheckBox {
                id: siteCheck
                visible: row.editMode
                anchors.left: parent.left
                anchors.leftMargin: -8
                anchors.verticalCenter: parent.verticalCenter
                checked: row.siteChecked
                onToggled: row.siteToggled(row.siteId, checked)
                Accessible.name: row.siteName
            }
            ColumnLayout {
                anchors.left: siteCheck.visible ? siteCheck.right : parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0
                // Lines as high as their letters, so three fit the row.
                Text {
                    Layout.fillWidth: true
                    text: row.siteName
                    elide: Text.ElideRight
                    color: Theme.textHigh
                    font.pixelSize: Theme.pt(14)
                    lineHeightMode: Text.FixedHeight
                    lineHeight: font.pixelSize + 4
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: row.location !== "" || row.addressesText !== ""
                    spacing: 8
                    Text {
                        Layout.fillWidth: true
                        text: row.location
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
                        text: row.addressesText
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignRight
                        color: Theme.textMedium
                        font.pixelSize: Theme.pt(12)
                    }
                }
                Text {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: row.description
                    elide: Text.ElideRight
                    color: Theme.textDisabled
                    font.pixelSize: Theme.pt(11)
                    lineHeightMode: Text.FixedHeight
                    lineHeight: font.pixelSize + 4
                }
            }
        }
    }
}
