import Orvane

PendingWindow {
    controller: TFormAlarmSettings
}
