#pragma once

// The ports through which request and response handling reaches the screens.
//
// Response handlers never call a screen directly: each screen that the handling needs is
// represented here by a small abstract interface holding exactly what the handling reads or
// calls on it, in plain types. The screens' controllers (src/ui) implement these; model tests
// use small fakes. A null pointer in `Views` means "that screen is not shown".

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One field of an input dialog: its prompt, the text it starts with, and whether what is typed
// stays hidden.
struct InputQueryField
{
    QString prompt;
    QString value;
    bool password = false;
};

// Message boxes, the input and confirmation dialogs, the file chooser and opening a link. None
// of them blocks: each returns at once, and the answer arrives later through its callback, on
// the user interface thread. A callback may run after the screen that asked was hidden, so it
// looks its records up again instead of holding on to them.
class Dialogs
{
public:
    // ok: the dialog closed with OK; values: the fields' texts in their order (also on cancel).
    using InputQueryDone = std::function<void(bool ok, const QStringList &values)>;
    // yes: the user answered Yes; closing the dialog in any other way counts as No.
    using ConfirmDone = std::function<void(bool yes)>;
    // path: the chosen file, or empty when the user cancelled.
    using FileChosen = std::function<void(const QString &path)>;

    virtual ~Dialogs() = default;
    // A modal-looking message box that does not block the caller.
    virtual void showMessage(const QString &text) = 0;
    virtual void inputQuery(const QString &caption, const QList<InputQueryField> &fields,
                            InputQueryDone done) = 0;
    // A question with the buttons Yes and No.
    virtual void confirm(const QString &text, ConfirmDone done) = 0;
    // nameFilters as "Description (*.ext *.ext2)"; empty offers every file.
    virtual void chooseFile(const QString &caption, const QStringList &nameFilters,
                            FileChosen done) = 0;
    // Hands a web or mail link to the program the system opens it with; neither waits for it
    // nor reports a failure.
    virtual void openUrl(const QString &url) = 0;
};

// The alarm settings screen: the notification rules of the selected site, as a list of actions
// and the details of one. The answers about actions and receivers tell it which action to show
// and ask it to rebuild its lists; the screen reads the rules from the site record itself.
class AlarmSettingsView
{
public:
    virtual ~AlarmSettingsView() = default;
    virtual bool isShown() const = 0;
    // The row tag of what is being edited: "ACTION:" and an action id, or "ADD_ACTION".
    virtual void setObjectTag(const QString &tag) = 0;
    // The id of the action whose details are shown; empty while none is.
    virtual QString currentActionId() const = 0;
    virtual void setCurrentActionId(const QString &actionId) = 0;
    // Rebuild a list from the site record.
    virtual void printActionList() = 0;
    virtual void printActionDetails(const QString &actionId) = 0;
};

// `screen` when it is attached and shown, else null: the handling rebuilds only what is shown.
template<class View> View *WhenShown(View *screen)
{
    return screen && screen->isShown() ? screen : nullptr;
}

struct Views
{
    Dialogs *dialogs = nullptr;
    AlarmSettingsView *alarmSettings = nullptr;
};
