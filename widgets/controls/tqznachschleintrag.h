#pragma once

#include <QString>

// One entry of an extendable selection list: the row's key (-1 for an
// entry the user added and that is not yet written), the text the field
// takes and the sort position (-1 for a new entry until the list is
// renumbered).
class TQZNachschlEintrag
{
public:
    TQZNachschlEintrag(int id, QString text, int position)
        : ID(id)
        , Text(std::move(text))
        , Position(position)
    { }

    int ID = -1;
    QString Text;
    int Position = -1;
    bool Markiert = false; // used while writing back
};
