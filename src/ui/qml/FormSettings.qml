import Orvane

PendingWindow {
    controller: TFormSettings
}
