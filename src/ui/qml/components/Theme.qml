pragma Singleton
import QtQuick

// The look shared by every screen: colours that carry meaning, text emphasis, sizes.
QtObject {
    readonly property color primary: "#009688"
    readonly property color accent: "#009688"
    readonly property color surface: "#ffffff"
    readonly property color background: "#f5f5f5"
    readonly property color textHigh: Qt.rgba(0, 0, 0, 0.87)
    readonly property color textMedium: Qt.rgba(0, 0, 0, 0.60)
    readonly property color textDisabled: Qt.rgba(0, 0, 0, 0.38)
    readonly property color divider: Qt.rgba(0, 0, 0, 0.12)
    readonly property color alarm: "#ff0000"
    readonly property color fault: "#ffb300"
    readonly property color isolation: "#808080"
    // A notification switched on.
    readonly property color on: "#43a047"
    // The label of a detail that only shows (a site's address count).
    readonly property color readOnlyLabel: "#a9a9a9"
    // A choice offered but not taken (the import's target sites).
    readonly property color notChosen: "#808080"
    readonly property string fontFamily: "Roboto"
    readonly property string iconFamily: "Material Icons"
    readonly property int toolBarHeight: 56
    readonly property int margin: 16
    // Point sizes as the screens give them are turned into pixels once, here.
    function pt(points) { return Math.round(points * 4 / 3) }
}
