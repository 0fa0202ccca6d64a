import QtQuick
import QtQuick.Controls
import Orvane

// A screen's page in the window's page stack. It fills the window; a page of a fixed size (the
// login form) keeps that size, centred, while the window is larger. Its keys work while it is
// the page on top.
Page {
    id: page
    required property ScreenController controller
    property bool fixedSize: false
    readonly property bool onTop: ScreenStack.top === controller
    // The back key and F12 reach the page on top also while one of its drawers or menus is
    // open (which would hold a window's shortcuts back), so that it closes that first; never
    // while another window, a dialog, has the keyboard.
    readonly property bool takesBackKey: onTop && Window.active

    readonly property real spareWidth: fixedSize ? Math.max(0, width - controller.pageWidth) : 0
    readonly property real spareHeight: fixedSize ? Math.max(0, height - controller.pageHeight) : 0
    leftPadding: Math.floor(spareWidth / 2)
    rightPadding: Math.ceil(spareWidth / 2)
    topPadding: Math.floor(spareHeight / 2)
    bottomPadding: Math.ceil(spareHeight / 2)
    background: Rectangle { color: Theme.surface }
}
