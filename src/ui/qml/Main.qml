import QtQuick
import Orvane

// Every screen's window, each loaded from its own file the first time its controller shows it,
// so the program's start compiles and builds the login window alone.
Item {
    Loader { active: TFormLogin.loaded; source: "FormLogin.qml" }
    Loader { active: TFormGetPassword.loaded; source: "FormGetPassword.qml" }
    Loader { active: TFormAbout.loaded; source: "FormAbout.qml" }
    Loader { active: TFormAlarmSettings.loaded; source: "FormAlarmSettings.qml" }
    Loader { active: TFormSettings.loaded; source: "FormSettings.qml" }
    Loader { active: TFormAddressImport.loaded; source: "FormAddressImport.qml" }
    Loader { active: TFormAddressRemove.loaded; source: "FormAddressRemove.qml" }
    Loader { active: TFormSites.loaded; source: "FormSites.qml" }
    Loader { active: TFormUsers.loaded; source: "FormUsers.qml" }
    // The dialogs have windows of their own, made when the first dialog is asked for and kept.
    Loader {
        id: dialogs
        property bool wanted: DialogsController.kind !== DialogsController.None
        active: wanted
        onWantedChanged: if (wanted) active = true
        source: "Dialogs.qml"
    }
    Loader { active: TFormStatus.loaded; source: "FormStatus.qml" }
}
