#pragma once

// The alarm rule requests under way. Answers and failures come back in the order the requests
// were queued, so each list is kept oldest first.

#include <QSet>
#include <QString>

#include <deque>

// A receiver request under way: the site it went to, whether it creates a receiver, and the
// name of the one it creates.
struct ReceiverRequest
{
    int siteId = 0;
    bool creation = false;
    QString name;
};

// An action request under way: the site it went to and the action it changes (empty for a
// creation).
struct ActionEdit
{
    int siteId = 0;
    QString actionId;
};

struct AlarmRequestsUnderWay
{
    std::deque<ReceiverRequest> receivers;
    std::deque<ActionEdit> actionEdits;
    // The sites whose action list came while one of their edits was under way: asked for again
    // once the last of those edits is answered.
    QSet<int> listsToAskAgain;
};
