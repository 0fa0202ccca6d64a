import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvane

// The program's one window. Its screens are pages of a stack: the screen shown last is on top,
// and a screen that hides goes from the stack, uncovering the one below. Each page is loaded
// from its own file the first time its screen is shown, so the program's start compiles and
// builds the login page alone, and is kept from then on, with its lists and where they were.
// Closing the window ends the program.
ApplicationWindow {
    id: window
    objectName: "mainWindow"
    visible: true
    title: ScreenStack.top ? ScreenStack.top.caption : Application.displayName
    minimumWidth: 360
    minimumHeight: 400
    color: Theme.surface
    font.family: Theme.fontFamily
    Material.theme: Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent

    onActiveChanged: if (active && ScreenStack.top) ScreenStack.top.pageActivated()
    onClosing: (close) => {
        close.accepted = false
        ScreenStack.closeWindow()
    }

    // The pages, each made when its screen is first shown. A page off the stack is kept here,
    // out of sight.
    Item {
        id: pages
        visible: false
        ScreenLoader { screen: LoginScreen; source: "LoginPage.qml" }
        ScreenLoader { screen: ForgottenPasswordScreen; source: "ForgottenPasswordPage.qml" }
        ScreenLoader { screen: StatusScreen; source: "StatusPage.qml" }
        ScreenLoader { screen: AlarmRulesScreen; source: "AlarmRulesPage.qml" }
        ScreenLoader { screen: SettingsScreen; source: "SettingsPage.qml" }
        ScreenLoader { screen: SitesScreen; source: "SitesPage.qml" }
        ScreenLoader { screen: UsersScreen; source: "UsersPage.qml" }
        ScreenLoader { screen: AddressImportScreen; source: "AddressImportPage.qml" }
        ScreenLoader { screen: AddressRemovalScreen; source: "AddressRemovalPage.qml" }
    }

    StackView {
        id: stack
        objectName: "pageStack"
        anchors.fill: parent
        Component.onCompleted: stack.follow()

        // Makes the stack hold the pages of the shown screens, in their order: the pages both
        // share stay where they are, the rest go and come without animation.
        function follow() {
            const wanted = []
            const shown = ScreenStack.pages
            for (let s = 0; s < shown.length; ++s) {
                const screen = shown[s]
                for (let i = 0; i < pages.children.length; ++i) {
                    const loader = pages.children[i]
                    if (loader.screen === screen && loader.item)
                        wanted.push(loader.item)
                }
            }
            let kept = 0
            while (kept < stack.depth && kept < wanted.length
                   && stack.get(kept, StackView.DontLoad) === wanted[kept])
                ++kept
            if (kept === 0)
                stack.clear(StackView.Immediate)
            else if (kept < stack.depth)
                stack.pop(stack.get(kept - 1, StackView.DontLoad), StackView.Immediate)
            for (let i = kept; i < wanted.length; ++i)
                stack.push(wanted[i], {}, StackView.Immediate)
        }
        Connections {
            target: ScreenStack
            function onPagesChanged() { stack.follow() }
        }
    }

    // The about box is a window of its own over this one.
    Loader { active: AboutScreen.loaded; source: "AboutBox.qml" }
    // The dialogs have windows of their own, made when the first dialog is asked for and kept.
    Loader {
        id: dialogs
        property bool wanted: DialogsController.kind !== DialogsController.None
        active: wanted
        onWantedChanged: if (wanted) active = true
        source: "Dialogs.qml"
    }
}
