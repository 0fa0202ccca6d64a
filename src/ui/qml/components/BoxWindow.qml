import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Window
import Orvane

// A screen's top-level window: shown and hidden by its controller, centred, of the size the
// controller gives; closing it asks the controller, which decides what closing means.
ApplicationWindow {
    id: win
    required property ScreenController controller
    property bool fixedSize: false

    visible: controller.shown
    title: controller.caption
    width: controller.pageWidth
    height: controller.pageHeight
    minimumWidth: fixedSize ? controller.pageWidth : 360
    minimumHeight: fixedSize ? controller.pageHeight : 400
    maximumWidth: fixedSize ? controller.pageWidth : 16777215
    maximumHeight: fixedSize ? controller.pageHeight : 16777215
    x: Math.round((Screen.width - width) / 2)
    y: Math.round((Screen.height - height) / 2)
    color: Theme.surface
    font.family: Theme.fontFamily
    Material.theme: Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent

    onActiveChanged: if (active) controller.pageActivated()
    onClosing: (close) => {
        if (controller.shown) {
            close.accepted = false
            controller.windowClosed()
        }
    }
}
