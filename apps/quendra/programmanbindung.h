#pragma once

// What the main program puts around its main window: the subsystems of
// this installation registered in the window's link table, the message
// dialogs over its work area and the wait cursor. The program and the tests
// that walk its windows build the same.

#include "widgets/forms/ui/shelldialogs.h"

class TMainF;

namespace qz::quendra {

class Programmanbindung
{
public:
    // Registers every subsystem with the window and installs the dialogs
    // and the wait cursor; the destructor takes the dialogs back.
    explicit Programmanbindung(TMainF &Hauptfenster);
    ~Programmanbindung();
    Programmanbindung(const Programmanbindung &) = delete;
    Programmanbindung &operator=(const Programmanbindung &) = delete;

private:
    ShellDialogs m_dialogs;
};

} // namespace qz::quendra
