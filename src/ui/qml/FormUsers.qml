import Orvane

PendingWindow {
    controller: TFormUsers
}
