#pragma once

// The one port through which request and response handling reaches the operator: the dialogs.
//
// The screens learn of what the answers changed from the signals of the session, the selection
// and the records, and rebuild what they show; only where the handling must tell the operator
// something or ask (a message, a question, a file) does it call the screen side, through this
// small interface the dialogs controller (src/ui) implements and tests fake. A null pointer
// means no dialog can be shown.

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

struct Views
{
    Dialogs *dialogs = nullptr;
};
