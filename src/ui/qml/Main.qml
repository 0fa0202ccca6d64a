import QtQuick
import Orvane

// Every screen's window, each loaded the first time its controller shows it.
Item {
    Loader { active: TFormLogin.loaded; sourceComponent: Component { FormLogin {} } }
    Loader { active: TFormGetPassword.loaded; sourceComponent: Component { FormGetPassword {} } }
}
