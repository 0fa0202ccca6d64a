#pragma once

// Reading the lists an answer carries: the answer itself as a list of records, and a list
// member of one record into a sorted text set.

#include "core/json.h"

class ResponseContext;
class SortedTextSet;

// The log lines a list member writes: its count, and a line before each element; none where
// null.
struct ListLines
{
    const char *count = nullptr;
    const char *element = nullptr;
};

// Fills a set from a list member of an answer's element. An absent member leaves the set
// empty; one that is no array of values keeps what was read before the fault and writes
// "Parse " + member + " error", and the reading of the element goes on.
void ReadListMember(const JsonValue &element, const char *member, SortedTextSet &set,
                    const ListLines &lines = ListLines());

// The answer's body as a list of records. An answer that is no array fails here, before the
// handling clears the records it would replace: a refusal must not empty them.
const JsonValue &ListAnswer(const ResponseContext &response, const char *what);
