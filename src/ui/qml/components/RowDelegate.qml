// Bound: the swipe's delete label uses the row's id.
// (Qt 6.4 makes no ListView header in a bound file: StatusPage.qml stays unbound.)
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One row of a list as the list operations built it. `kind` picks the layout of the list:
// "status" (summary rows by tag), "address" and "log" (named texts in four corners), "info"
// (label and value), "site" (site drawer), "menu" (picture and text of a popover's list),
// "action" (text over its detail), "setting" (text, then detail and picture at the trailing
// edge), "picker" (text with a right-aligned detail), "card" (the name over two lines of named
// texts, with a check box in edit mode), "check" (a check box at the trailing edge, the name
// with its address beside it, or over the status with the address below the check box).
// Widths follow the list's current width. Summary rows take the main text's offset and width
// from the row (the count rows' text beside its bar, an event's text at half the width) and the
// colours of the texts from the row (secondary texts grey), the theme's where a row sets none.
// With swipeDelete a swipe to the left past the whole row asks for the row's deletion.
SwipeDelegate {
    id: row
    required property int index
    required property bool isHeader
    required property int rowHeight
    required property int tag
    required property string rowText
    required property string textColour
    required property int textPixels
    required property string detail
    required property string detailColour
    required property int detailPixels
    required property string name
    required property string nameColour
    required property int namePixels
    required property string detail1
    required property string detail1Colour
    required property string detail2
    required property string detail2Colour
    required property string detail3
    required property string detail3Colour
    required property int textX
    required property int textWidth
    required property string detailAdr
    required property string picture
    required property int pictureX
    required property bool pictureVisible
    required property string accessory
    required property bool rowChecked
    required property string rowTag
    required property bool rowTagVisible

    property string kind: "status"
    property int defaultHeight: 44
    property bool editMode: false
    // Keeps the room of a picture on rows without one, so a list whose rows mostly have
    // pictures stays aligned.
    property bool reservePicture: true
    property bool swipeDelete: false
    property string deleteText: ""
    signal toggled(int index, bool on)
    signal deleteRequested(int index)

    readonly property int w: ListView.view ? ListView.view.width : width

    width: ListView.view ? ListView.view.width : implicitWidth
    height: rowHeight > 0 ? rowHeight : (isHeader && kind !== "address" && kind !== "log" ? 40 : defaultHeight)
    enabled: !isHeader
    hoverEnabled: !isHeader
    // The content below has the whole row: the style's own vertical padding would squeeze a
    // two-line row (the site drawer's name and counts) out of its 45 pixels.
    padding: 0
    verticalPadding: 0
    // Not drawn (the content below draws the row); screen readers and tests read it.
    text: rowText
    Accessible.name: kind === "address" || kind === "log" ? name + ", " + detail1 : (detail !== "" && kind !== "menu" ? text + ", " + detail : text)
    Accessible.role: isHeader ? Accessible.StaticText : Accessible.ListItem

    swipe.enabled: swipeDelete && !isHeader
    swipe.onCompleted: row.deleteRequested(row.index)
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
                text: row.deleteText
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
        // Header rows: a section title.
        Text {
            visible: row.isHeader
            anchors.left: parent.left
            anchors.leftMargin: Theme.margin + (row.picture !== "" && row.pictureVisible ? row.pictureX + 36 : 0)
            anchors.right: parent.right
            anchors.rightMargin: Theme.margin
            anchors.verticalCenter: parent.verticalCenter
            text: row.rowText
            elide: Text.ElideRight
            color: row.textColour !== "" ? row.textColour : Theme.primary
            font.pixelSize: row.textPixels > 0 ? row.textPixels : Theme.pt(12)
            font.weight: Font.Medium
        }
        Picture {
            visible: row.isHeader && row.picture !== "" && row.pictureVisible
            name: row.picture
            anchors.left: parent.left
            anchors.leftMargin: Theme.margin + row.pictureX
            anchors.verticalCenter: parent.verticalCenter
        }

        // Status summary and information rows: picture, text, detail, accessory.
        RowLayout {
            visible: !row.isHeader && (row.kind === "status" || row.kind === "info" || row.kind === "site" || row.kind === "menu" || row.kind === "action" || row.kind === "setting" || row.kind === "picker")
            anchors.fill: parent
            anchors.leftMargin: pic.visible && pic.isBar ? 0 : Theme.margin
            anchors.rightMargin: Theme.margin
            spacing: 12
            Picture {
                id: pic
                visible: row.picture !== "" && row.pictureVisible && row.kind !== "setting"
                name: row.picture
                Layout.fillHeight: isBar
                Layout.preferredHeight: isBar ? row.height : 24
                Layout.leftMargin: isBar ? 0 : 0
            }
            Item {
                visible: !pic.visible && row.reservePicture && row.kind !== "status" && row.kind !== "action" && row.kind !== "setting" && row.kind !== "picker"
                Layout.preferredWidth: 24
            }
            // The site drawer shows the detail under the name; the other lists beside it.
            ColumnLayout {
                id: mainTexts
                Layout.fillWidth: true
                // A summary row's text begins its offset from the row's margin, not before
                // the end of its picture.
                readonly property int start: (pic.visible && pic.isBar ? 0 : Theme.margin) + (pic.visible ? pic.width + parent.spacing : 0)
                Layout.leftMargin: row.kind === "status" && row.textX > 0 ? Math.max(0, Theme.margin + row.textX - start) : 0
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    Layout.maximumWidth: row.kind === "status" && row.textWidth > 0 ? row.textWidth : Infinity
                    visible: text !== ""
                    text: row.rowText
                    elide: Text.ElideRight
                    color: row.textColour !== "" ? row.textColour : Theme.textHigh
                    font.pixelSize: row.textPixels > 0 ? row.textPixels : Theme.pt(13)
                }
                Text {
                    Layout.fillWidth: true
                    visible: text !== "" && (row.kind === "site" || row.kind === "action")
                    text: row.detail
                    elide: Text.ElideRight
                    color: row.detailColour !== "" ? row.detailColour : Theme.textMedium
                    font.pixelSize: row.detailPixels > 0 ? row.detailPixels : Theme.pt(10)
                }
            }
            // The room a summary row's text of a given width leaves, so the detail stays at
            // the trailing edge.
            Item {
                visible: row.kind === "status" && row.textWidth > 0
                Layout.fillWidth: true
            }
            Text {
                visible: row.kind !== "site" && row.kind !== "menu" && row.kind !== "action" && text !== ""
                Layout.maximumWidth: row.w * (row.kind === "info" ? 0.6 : 0.45)
                Layout.rightMargin: row.kind === "setting" && !trailingPic.visible ? 50 - Theme.margin : 0
                text: row.detail !== "" ? row.detail : (row.rowTagVisible ? row.rowTag : "")
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignRight
                color: row.detailColour !== "" ? row.detailColour : Theme.textMedium
                font.pixelSize: row.kind === "info" ? Theme.pt(13) : row.detailPixels > 0 ? row.detailPixels : Theme.pt(11)
                ToolTip.visible: infoHover.hovered && truncated
                ToolTip.text: row.detail
                HoverHandler { id: infoHover }
            }
            Picture {
                id: trailingPic
                visible: row.kind === "setting" && row.picture !== "" && row.pictureVisible
                name: row.picture
            }
            Text {
                visible: row.accessory === "more"
                text: "chevron_right"
                font.family: Theme.iconFamily
                font.pixelSize: 24
                color: Theme.textMedium
            }
        }

        // Cards: the name, then detail1 with detail2 at the right, then detail3.
        Item {
            visible: !row.isHeader && row.kind === "card"
            anchors.fill: parent
            anchors.leftMargin: Theme.margin
            anchors.rightMargin: Theme.margin
            CheckBox {
                id: cardCheck
                visible: row.editMode
                anchors.left: parent.left
                anchors.leftMargin: -8
                anchors.verticalCenter: parent.verticalCenter
                checked: row.rowChecked
                onToggled: row.toggled(row.index, checked)
                Accessible.name: row.name
            }
            ColumnLayout {
                anchors.left: cardCheck.visible ? cardCheck.right : parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0
                // Lines as high as their letters, so three fit the rows the lists give.
                Text {
                    Layout.fillWidth: true
                    text: row.name
                    elide: Text.ElideRight
                    color: row.nameColour !== "" ? row.nameColour : Theme.textHigh
                    font.pixelSize: row.namePixels > 0 ? row.namePixels : Theme.pt(14)
                    lineHeightMode: Text.FixedHeight
                    lineHeight: font.pixelSize + 4
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: row.detail1 !== "" || row.detail2 !== ""
                    spacing: 8
                    Text {
                        Layout.fillWidth: true
                        text: row.detail1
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
                        text: row.detail2
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignRight
                        color: Theme.textMedium
                        font.pixelSize: Theme.pt(12)
                    }
                }
                Text {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: row.detail3
                    elide: Text.ElideRight
                    color: Theme.textDisabled
                    font.pixelSize: Theme.pt(11)
                    lineHeightMode: Text.FixedHeight
                    lineHeight: font.pixelSize + 4
                }
            }
        }

        // Check-box rows: the name (or the row's text) with the address beside it, or, with a
        // status, the name over the status and the address under the check box.
        Item {
            visible: !row.isHeader && row.kind === "check"
            anchors.fill: parent
            anchors.leftMargin: Theme.margin
            anchors.rightMargin: 4
            readonly property bool twoLines: row.detail1 !== ""
            readonly property string address: row.detailAdr !== "" ? row.detailAdr : row.detail
            CheckBox {
                id: rowCheck
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                checked: row.rowChecked
                onToggled: row.toggled(row.index, checked)
                Accessible.name: checkName.text
            }
            Text {
                id: checkName
                anchors.left: parent.left
                anchors.right: parent.twoLines ? rowCheck.left : checkAddress.left
                anchors.rightMargin: 8
                anchors.bottom: parent.twoLines ? parent.verticalCenter : undefined
                anchors.verticalCenter: parent.twoLines ? undefined : parent.verticalCenter
                text: row.name !== "" ? row.name : row.rowText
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
                text: row.detail1
                elide: Text.ElideRight
                color: row.detail1Colour !== "" ? row.detail1Colour : Theme.textMedium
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
                text: parent.address
                elide: Text.ElideLeft
                color: Theme.textMedium
                font.pixelSize: Theme.pt(12)
            }
        }

        // Address and log rows: four named texts in the corners. Each text is as wide as the
        // list's layout gives it at most; a text on the left ends before the one on its right
        // begins (and before the chevron), so a long name never runs into a user or a time.
        Item {
            visible: !row.isHeader && (row.kind === "address" || row.kind === "log")
            anchors.fill: parent
            anchors.leftMargin: Theme.margin
            anchors.rightMargin: Theme.margin
            CheckBox {
                id: check
                visible: row.editMode && row.kind === "address"
                anchors.left: parent.left
                anchors.leftMargin: -8
                anchors.verticalCenter: parent.verticalCenter
                checked: row.rowChecked
                onToggled: row.toggled(row.index, checked)
                Accessible.name: row.name
            }
            readonly property int leftEdge: check.visible ? 40 : 0
            // The room the chevron of an address row takes at the trailing edge.
            readonly property int trailing: row.kind === "address" ? 28 : 0
            readonly property int gap: 8
            Text {
                id: nameText
                x: parent.leftEdge
                anchors.bottom: parent.verticalCenter
                anchors.bottomMargin: -1
                width: Math.max(0, Math.min((row.kind === "address" ? row.w - 50 : row.w - 150) - x - 2 * Theme.margin + 50,
                                            parent.width - x - parent.trailing - (detail3Text.visible && detail3Text.text !== "" ? detail3Text.width + parent.gap : 0)))
                text: row.name
                elide: Text.ElideRight
                color: Theme.textHigh
                font.pixelSize: Theme.pt(14)
            }
            Text {
                id: detail3Text
                visible: row.kind === "log"
                anchors.right: parent.right
                anchors.baseline: nameText.baseline
                width: Math.min(implicitWidth, row.w / 2 - 50)
                horizontalAlignment: Text.AlignRight
                text: row.detail3
                elide: Text.ElideRight
                color: row.detail3Colour !== "" ? row.detail3Colour : Theme.textMedium
                font.pixelSize: Theme.pt(12)
            }
            Text {
                id: detail1Text
                x: parent.leftEdge
                anchors.top: parent.verticalCenter
                anchors.topMargin: 2
                width: Math.max(0, Math.min((row.kind === "address" ? row.w / 2 : row.w - 150) - x,
                                            parent.width - x - parent.trailing - (detail2Text.text !== "" ? detail2Text.width + parent.gap : 0)))
                text: row.detail1
                elide: Text.ElideRight
                color: row.detail1Colour !== "" ? row.detail1Colour : Theme.textMedium
                font.pixelSize: Theme.pt(12)
            }
            Text {
                id: detail2Text
                anchors.right: parent.right
                anchors.rightMargin: parent.trailing
                anchors.baseline: detail1Text.baseline
                width: Math.min(implicitWidth, row.w / 2 - 50)
                horizontalAlignment: Text.AlignRight
                text: row.detail2
                elide: Text.ElideRight
                color: row.detail2Colour !== "" ? row.detail2Colour : Theme.textMedium
                font.pixelSize: Theme.pt(12)
            }
            Text {
                visible: row.kind === "address"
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
