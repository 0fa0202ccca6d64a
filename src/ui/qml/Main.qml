import QtQuick
import Orvane

// Every screen's window, each loaded the first time its controller shows it.
Item {
    Loader { active: TFormLogin.loaded; sourceComponent: Component { FormLogin {} } }
    Loader { active: TFormGetPassword.loaded; sourceComponent: Component { FormGetPassword {} } }
    Loader { active: TFormAbout.loaded; sourceComponent: Component { FormAbout {} } }
    Loader { active: TFormAlarmSettings.loaded; sourceComponent: Component { FormAlarmSettings {} } }
    Loader { active: TFormSettings.loaded; sourceComponent: Component { FormSettings {} } }
    Loader { active: TFormAddressImport.loaded; sourceComponent: Component { FormAddressImport {} } }
    Loader { active: TFormAddressRemove.loaded; sourceComponent: Component { FormAddressRemove {} } }
    Loader { active: TFormSites.loaded; sourceComponent: Component { FormSites {} } }
    Loader { active: TFormUsers.loaded; sourceComponent: Component { FormUsers {} } }
    // The dialogs have windows of their own, shown while a dialog waits for its answer.
    Dialogs {}
    Loader { active: TFormStatus.loaded; sourceComponent: Component { FormStatus {} } }
}
